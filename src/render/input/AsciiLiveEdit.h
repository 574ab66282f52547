// The live sprite editor's activity test that key handlers consult before reading raw
// keys. The game ships no live editor, so it is never active.
#pragma once

namespace glyphrun {

struct AsciiLiveEdit {
  [[nodiscard]] static constexpr bool IsActive() { return false; }
};

}  // namespace glyphrun
