// The diagnostics overlay for those who play and test on a computer: while Tab is held, the
// newest script errors and warnings at the top and status lines about the running game at
// the bottom. Its status text also goes with each new error report.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Singleton.h"
#include "foundation/Features.h"

namespace glyphrun {

class AsciiRenderProcedural;

class DiagnosticsUI : public engine::Component, public engine::Singleton<DiagnosticsUI> {
 public:
  static constexpr int MAX_RUNEWEAVE_ERRORS = 4;

  struct Line {
    std::u16string text;
    engine::Color color{1, 1, 1, 1};
  };

  // Newest first.
  std::vector<std::unique_ptr<Line>> runeweaveErrors;
  std::vector<std::unique_ptr<Line>> asciiStrings;
  std::vector<std::unique_ptr<Line>> stringPool;
  bool isDrawing = false;
  int lastWidth = 80;

  [[nodiscard]] static DiagnosticsUI* singleton() { return instance(); }
  [[nodiscard]] static std::u16string GetOperatingSystemGlyph() { return Features::OPERATING_SYSTEM_GLYPH; }

  void AddRuneweaveError(std::u16string_view message);
  void AddRuneweaveWarning(std::u16string_view message);
  void ClearRuneweaveErrors();
  void Draw(AsciiRenderProcedural& r);
  // Rebuilds the status lines and joins them with line feeds.
  [[nodiscard]] std::u16string ToString();
  void UpdateContents();
  // A text wider than lastWidth is broken into lines of at most that width.
  void AddLine(std::u16string_view text);
  void ClearList();
  [[nodiscard]] static std::u16string GetLoadoutString();

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  std::unique_ptr<Line> TakeLine();
  void AddRuneweaveMessage(std::u16string_view message, const engine::Color& color);
};

}  // namespace glyphrun
