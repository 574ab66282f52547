// The header of a goal in the goal book: the goal's item icon, the reward treasure with its
// enchantment bonus, and a bracketed bar with one mark per step.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "items/ItemData.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

class GoalBookItemAndRewardUI : public AsciiObject {
 public:
  int32_t itemX = 0;
  int32_t itemY = 0;
  AsciiString enchantBonusLabel;
  engine::Color progressBarColor{0.662745f, 0.662745f, 0.662745f, 1};
  int32_t progressBarX = 0;
  int32_t progressBarY = 0;
  engine::Handle<AsciiSprite> itemIcon;
  // The reward chest: the sprite on this widget's own object.
  engine::Handle<AsciiSprite> treasureIcon;
  int32_t currentProgress = 0;
  int32_t goalCount = 0;
  bool allComplete = false;
  // The row's height before any tall icon.
  int32_t defaultHeight = -1;
  bool isAnimating = false;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Setup(const std::u16string& iconPath, ItemData::Element element, int32_t progress, int32_t steps,
             int32_t rewardEnchantBonus, bool transitionBetweenGoals);
  void SetupIcon(const std::u16string& iconPath, ItemData::Element element);
  void SetupProgress(int32_t progress, int32_t steps, int32_t rewardEnchantBonus, bool transition);
  void NextProgressStep() {}
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // Cell i of the bar (0 is '[', steps + 1 is ']'): the glyph, and whether it is green (else
  // the bar's colour).
  struct Cell {
    char16_t glyph;
    bool green;
  };
  [[nodiscard]] Cell BarCell(int32_t i) const;
};

}  // namespace glyphrun
