// The weekly quest's row on the quest board: a header, the task, the reward icon, the time left
// in the week and, once done, the claim button. While the menus are shown it notices the end of
// the week and asks for the next quest.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Handle.h"
#include "foundation/records/WeeklyQuest.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/INewIndicatorProvider.h"

namespace glyphrun {

class AsciiSprite;
class ButtonSheen;

class WeeklyQuestsRow : public DialogButton, public INewIndicatorProvider {
 public:
  enum class RowState : int32_t { Normal = 0, Completed = 1 };

  static constexpr int ROW_HEIGHT = 7;

  AsciiString weeklyHeader;
  AsciiMultiColorTextBox titleBox;
  AsciiString timeRemaining;
  int rewardIconX = 0;
  int rewardIconY = 0;
  std::string rewardIconPath;
  engine::Handle<AsciiSprite> rewardIcon;
  engine::Handle<DialogButton> claimRewardButton;
  engine::Handle<ButtonSheen> mySheen;
  RowState currentRowState = RowState::Normal;
  Data::WeeklyQuest quest;
  double lastClockRefreshTime = -1;
  // The claim button was pressed; the row's own news, so a board made before the row's
  // children were resolved still hears it.
  engine::Event<DialogButton*> OnClaimPressed;

  // Fields: "weeklyHeader", "titleBox", "timeRemaining", "rewardIconX", "rewardIconY",
  // "rewardIconPath", "claimRewardButton" (a child's path).
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void Setup(const Data::WeeklyQuest& shown);
  void SetRowState(RowState newState);
  void SetupImproveStars(const Data::WeeklyQuest& shown);
  void SetupImproveTime(const Data::WeeklyQuest& shown);
  void UpdateVerticalLayout(const Data::WeeklyQuest& shown);
  void UpdateTimeRemainingLabel();
  [[nodiscard]] bool IsExpired() const;

  void Update() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] bool IsNewIndicating() const override { return currentRowState == RowState::Completed; }
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override;
  [[nodiscard]] std::u16string GetNewIndicatorString() const override;

 private:
  std::string claimPath_;
};

}  // namespace glyphrun
