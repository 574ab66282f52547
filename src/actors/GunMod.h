// A gun's modification record: the glyph it shows.
#pragma once

#include <cstdint>

namespace glyphrun {

class GunMod {
 public:
  int32_t symbol = 232;

  [[nodiscard]] int32_t Symbol() const { return symbol; }
};

}  // namespace glyphrun
