// The diagnostics overlay. For now only what the error overlay, crash reports and the main
// loop ask of it: there is no overlay object yet, and the operating-system mark is the build's.
#pragma once

#include <string>
#include <string_view>

#include "foundation/Features.h"

namespace glyphrun {

class AsciiRenderProcedural;

class DiagnosticsUI {
 public:
  // The overlay in the scene, or null when there is none.
  [[nodiscard]] static DiagnosticsUI* singleton() { return nullptr; }
  // The overlay's lines joined by line feeds.
  [[nodiscard]] std::u16string ToString() const { return {}; }
  [[nodiscard]] static std::u16string GetOperatingSystemGlyph() { return Features::OPERATING_SYSTEM_GLYPH; }
  void Draw(AsciiRenderProcedural& /*r*/) {}
  void ClearRuneweaveErrors() {}
  // A red script error line, a yellow warning line at the top of the list.
  void AddRuneweaveError(std::u16string_view /*text*/) {}
  void AddRuneweaveWarning(std::u16string_view /*text*/) {}
};

}  // namespace glyphrun
