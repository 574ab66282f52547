// The seasonal event's row on the quest board: a teaser before the start, the description with
// the start button, the running event with its point counter, clock and objective rows, the
// claim animation, the out-of-objectives notice and the end panel. Its height follows its
// state one row per tic; the board listens to its events to open the other screens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/DialogButton.h"
#include "ui/INewIndicatorProvider.h"

namespace glyphrun {

class AsciiSprite;
class BaseEventController2;
class ButtonSheen;
class CountdownClockUI;
class EnchantBonusEventRewardSprite;
class EventObjectiveRow;
class ScrollContainer;
namespace Data {
struct EventRewardCollection;
}

class EventQuestRow : public DialogButton, public INewIndicatorProvider {
 public:
  enum class RowState : int32_t {
    Loading = 0,
    Closed = 1,
    OpenWaiting = 2,
    Started = 3,
    ClaimingPoints = 4,
    RefillingObjectives = 5,
    OutOfObjectives = 6,
    Epilogue = 7,
    Ended = 8,
  };
  static constexpr int32_t CLAIM_STEP_TICS = 20;
  static constexpr int32_t CONTENT_UPDATE_DELAY = 15;
  static constexpr int32_t REFILL_TICS = 30;
  static constexpr int32_t RESTRICTION_TICS = 15;
  static constexpr int32_t LONG_TITLE = 24;
  static constexpr int32_t EXPAND_DELAY_STEP = 30;

  float flyUpVelX = -1.9f;
  float flyUpVelY = 1.5f;
  AsciiString newLabel;
  AsciiString questName;
  AsciiString closedSubtitle;
  AsciiString completeLabel;
  AsciiMultiColorTextBox description;
  int iconClosedX = 4;
  engine::Handle<AsciiSprite> icon;
  AsciiTextBox restrictionText;
  engine::Handle<DialogButton> startButton;
  engine::Handle<DialogButton> endButton;
  engine::Handle<DialogButton> treasureButton;
  engine::Handle<DialogButton> leaderboardButton;
  engine::Handle<AsciiSprite> disabledButtonSprite;
  AsciiString rewardPointsLabel;
  engine::Handle<EnchantBonusEventRewardSprite> treasureIcon;
  engine::Handle<CountdownClockUI> clock;
  AsciiString rushTimeLabel;
  AsciiString outOfObjectivesSeparator;
  AsciiString outOfObjectivesLine1;
  AsciiString outOfObjectivesLine2;
  engine::Handle<ScrollContainer> scrollContainer;
  // The board's: a height change has settled, its list should be placed again.
  std::function<void()> onHeightSettled;
  // The board's: keep this row in view (started and end states).
  std::function<void()> onFocused;
  // The board's: the rewards were collected, the list should be rebuilt.
  std::function<void()> onCollected;

  engine::Event<BaseEventController2*> OnStartPressed;
  engine::Event<const Data::EventRewardCollection&, const engine::DateTime&> OnShowRewards;
  engine::Event<> OnShowLeaderboard;
  engine::Event<const std::u16string&, const std::u16string&> OnShowObjectiveExtraInfo;

  engine::Handle<ButtonSheen> mySheen;
  RowState currentRowState = RowState::Closed;
  int32_t elapsedRowStateTics = 0;
  int initialHeight = 0;
  int targetHeight = 0;
  bool isLongTitle = false;
  std::string objectiveRowTemplate;
  std::vector<engine::Handle<EventObjectiveRow>> objectiveRows;
  std::vector<engine::Handle<EventObjectiveRow>> objectiveRowPool;
  engine::Handle<AsciiSprite> loadingIcon;
  BaseEventController2* eventController = nullptr;
  engine::DateTime endDate;
  bool isShowingEpilogue = false;
  int32_t epilogueDelayUI = 30;
  int32_t updateContentPending = 0;
  int32_t refillObjectivesTimer = 0;
  int32_t lastRewardPointsValue = 0;
  int32_t elapsedLoadingLabelTics = 0;
  float outOfObjectivesNextLabelUpdateTime = 0;
  bool showRewardsScreenAfterClaim = false;
  int32_t rewardPointsClaiming = 0;
  engine::Color rewardPointsColor{1, 1, 1, 1};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Setup(BaseEventController2* controller);
  void Close();
  void FireShowRewards();
  void FireShowLeaderboard() { OnShowLeaderboard.Raise(); }
  void SetRowState(RowState state);
  void UpdateContent();
  void RebuildObjectiveRows();
  [[nodiscard]] int HeightFor(RowState state);

  [[nodiscard]] bool IsNewIndicating() const override { return currentRowState == RowState::Closed; }
  [[nodiscard]] engine::Color GetNewIndicatorColor() const override;
  [[nodiscard]] std::u16string GetNewIndicatorString() const override;

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The claim button's press of one objective row (only while started).
  void HandleClaimObjective();

 private:
  void FullSetup();
  void EnterEndState();
  void LoadingLabelStep();
  void RefreshRestriction();
  void RefreshRushTime();
  void RefreshPointsLabel();
  void UpdateOutOfObjectivesLine(bool force);
  void StartClaimStep();
  void ClaimArrived(int32_t points);
  void HeightStep();
  void HandleRowPressed();
  void HandleStartPressed();
  void HandleEndPressed();
  void LoadIcon();
  [[nodiscard]] bool IsRunningState() const;
  [[nodiscard]] EventObjectiveRow* MakeObjectiveRow();
  void DrawRunning(AsciiRenderProcedural& r, int x, int y);

  std::string startPath_, endPath_, treasurePath_, leaderboardPath_, disabledPath_, treasureIconPath_, clockPath_,
      loadingPath_;
  std::u16string loadingTitle_;
  int flying_ = 0;
};

}  // namespace glyphrun
