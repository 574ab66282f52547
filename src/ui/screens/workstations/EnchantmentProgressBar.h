// The enchantment's progress: a filled bar labelled with its percentage, or "MAX" once an
// enchantment at its top is all but full.
#pragma once

#include <string>

#include "engine/Math.h"
#include "ui/FilledProgressBar.h"

namespace glyphrun {

class EnchantmentProgressBar : public FilledProgressBar {
 public:
  bool forceRefresh = false;
  float lastPercent = -1;
  int initialX = 0;

  [[nodiscard]] bool maxEnchantment() const { return isMax_; }
  void SetMaxEnchantment(bool value) {
    isMax_ = value;
    forceRefresh = true;
  }
  void Setup(float targetP, const engine::Color& targetC);
  void Start() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  // The label for a share: "MAX " from above 0.99 when at the top, else the floored percent.
  [[nodiscard]] static std::u16string LabelFor(float percentage, bool maxEnchantment);

 private:
  bool isMax_ = false;
};

}  // namespace glyphrun
