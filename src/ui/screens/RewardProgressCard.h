// A small framed card, shown as a toast, that counts points toward a reward item: its icon, a
// description, a bar labelled with the points, the stars of the difficulty that earned them and
// the reward's enchantment bonus. Reaching the threshold plays a three-phase level-up: it
// flashes white, swaps to the next reward, and fades back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiSprite;
class FilledProgressBar;
class Item;

class RewardProgressCard : public AsciiObject {
 public:
  enum class RewardCardState : int32_t {
    Hidden = 0,
    In = 1,
    PreIncrementPause = 2,
    Incrementing = 3,
    LevelUp1 = 4,
    LevelUp2 = 5,
    LevelUp3 = 6,
    Idle = 7
  };

  int32_t LEVEL_UP_DURATION = 15;
  int iconPosX = 0;
  int iconPosY = 0;
  engine::Handle<FilledProgressBar> progressBar;
  bool autosizeProgressBar = true;
  AsciiString starTotalLabel;
  int difficultyStarsX = 0;
  AsciiString enchantBonusLabel;
  AsciiMultiColorTextBox descriptionBox;
  RewardCardState currentRewardCardState = RewardCardState::Hidden;
  int32_t elapsedRewardCardTics = 0;
  int initialWidth = 0;
  int initialHeight = 0;
  engine::Handle<Item> item;
  engine::Handle<AsciiSprite> icon;
  int32_t currentProgress = 0;
  int32_t targetProgress = 0;
  int32_t maxProgress = 1;
  int32_t showStars = 0;
  std::optional<std::u16string> desc;
  engine::Handle<Item> nextItem;
  int32_t nextTargetProgress = 0;
  int32_t nextMaxProgress = 1;
  bool levelUpPending = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void Setup(Item* rewardItem, int32_t current, int32_t target, int32_t max, int32_t stars);
  void Setup(Item* rewardItem, int32_t current, int32_t target, int32_t max, std::u16string_view description);
  void Setup(Item* rewardItem, int32_t current, int32_t target, int32_t max, std::u16string_view description,
             int32_t stars);
  void SetupNext(Item* next, int32_t nextTarget, int32_t nextMax);
  void LevelUpAnim() { levelUpPending = true; }
  [[nodiscard]] bool IsMaxedOut() const {
    return currentProgress == targetProgress && targetProgress == maxProgress;
  }
  void SetRewardCardState(RewardCardState newState);
  void UpdateContents();
  void DrawBorder(AsciiRenderProcedural& r, int x, int y) const;
  void SetBrightness(AsciiRenderProcedural& r, int x, int y, float percent) const;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  [[nodiscard]] bool IsLevelingUpToNext() const;
  std::string barPath_;
};

}  // namespace glyphrun
