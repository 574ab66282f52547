// The diagnostics overlay. For now only what the error overlay and crash reports ask of it:
// there is no overlay object yet, and the operating-system mark is "a".
#pragma once

#include <string>

namespace glyphrun {

class DiagnosticsUI {
 public:
  // The overlay in the scene, or null when there is none.
  [[nodiscard]] static DiagnosticsUI* singleton() { return nullptr; }
  // The overlay's lines joined by line feeds.
  [[nodiscard]] std::u16string ToString() const { return {}; }
  [[nodiscard]] static std::u16string GetOperatingSystemGlyph() { return u"a"; }
};

}  // namespace glyphrun
