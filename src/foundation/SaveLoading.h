// Whether a save slot's progress is being read into the running game: the saves set it, and
// model code that must act differently on a load (old items' repairs, ki gains) reads it here.
#pragma once

namespace glyphrun {

struct SaveLoading {
  static inline bool isLoading = false;
};

}  // namespace glyphrun
