// The rainbow's hue per column and its blend toward white or black.
#include "render/sprites/AsciiSpritePPRainbow.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiCellProcedural.h"

namespace glyphrun {

void AsciiSpritePPRainbow::ReadFields(const engine::TemplateFields& f) {
  rainbowSize = f.Float("rainbowSize", rainbowSize);
  velocity = f.Float("velocity", velocity);
  luminance = f.Float("luminance", luminance);
  elapsedTime = f.Float("elapsedTime", elapsedTime);
}

void AsciiSpritePPRainbow::Update() {
  elapsedTime += Utils::deltaTime() * velocity;
}

engine::Color AsciiSpritePPRainbow::GetRainbowHue(float t) const {
  float h = engine::Mathf::Clamp01(t - std::floor(t));
  // A zero rainbow size or page width divides by zero; such a phase reads as hue 0.
  if (!std::isfinite(h)) h = 0;
  const engine::Color c = engine::Color::HSVToRGB(h, 1, 1);
  if (luminance >= 0) return engine::Color::Lerp(c, {1, 1, 1, 1}, std::min(luminance, 1.0f));
  return engine::Color::Lerp(c, {0, 0, 0, 1}, std::min(-luminance, 1.0f));
}

void AsciiSpritePPRainbow::ApplyShading(AsciiCellProcedural& cell, AsciiData::Page& page,
                                        const CellGrid<int>& /*data*/, int i, int /*j*/, int /*x*/,
                                        int /*y*/) {
  cell.SetForeground(
      GetRainbowHue(elapsedTime + static_cast<float>(i) / (rainbowSize * static_cast<float>(page.width))));
}

}  // namespace glyphrun
