// The enchantment bar's label.
#include "ui/screens/workstations/EnchantmentProgressBar.h"

#include <cmath>

#include "foundation/Te.h"
#include "foundation/core/Format.h"

namespace glyphrun {

// Refreshes the label only when the share changes or a refresh is forced, then leaves the drawing
// to the base bar. Start records the label's column, which every Draw puts back first.
void EnchantmentProgressBar::Setup(float targetP, const engine::Color& targetC) {
  SetTargetPercent(targetP);
  targetFillColor = targetC;
}

void EnchantmentProgressBar::Start() {
  initialX = label.PositionX;
}

std::u16string EnchantmentProgressBar::LabelFor(float percentage, bool maxEnchantment) {
  if (percentage > 0.99f && maxEnchantment) return Te::xt(u"MAX") + u" ";
  // Flooring keeps 0.999 at 99% when the enchantment is not at its top.
  return Format(u"{0}", static_cast<int>(std::floor(percentage * 100.0f))) + u"% ";
}

void EnchantmentProgressBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (percent != lastPercent || forceRefresh) {
    lastPercent = percent;
    forceRefresh = false;
    label.SetValue(LabelFor(percent, isMax_));
  }
  label.PositionX = initialX;
  FilledProgressBar::Draw(r, offsetX, offsetY);
}

}  // namespace glyphrun
