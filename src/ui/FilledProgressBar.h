// A framed three-row bar filled with background colour: a label, side and edge glyphs, and an
// inner row whose cells take the fill colour up to the shown share, the next one in part. The
// share and the colour ease toward their targets each frame.
#pragma once

#include <string>

#include "engine/Math.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

class FilledProgressBar : public AsciiObject {
 public:
  std::u16string topSymbol = u"_";
  std::u16string bottomSymbol = u"¯";
  std::u16string leftSymbol = u"|";
  std::u16string rightSymbol = u"|";
  engine::Color borderColor = ColorConstants::darkGrey;
  float lerpSpeed = 4;
  AsciiString label;
  bool isRainbow = false;
  engine::Color barFillColor{1, 1, 1, 1};
  engine::Color targetFillColor{1, 1, 1, 1};
  float percent = 0.5f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  [[nodiscard]] float targetPercent() const { return targetPercent_; }
  void SetTargetPercent(float value) { targetPercent_ = value; }

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // Only the clip's left and right margins are consulted; text on a light fill turns black.
  static void SetCellFill(AsciiRenderProcedural& r, int x, int y, const engine::Color& color);

 private:
  float targetPercent_ = 0;
};

}  // namespace glyphrun
