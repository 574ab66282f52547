// The quest board tab: a scroll list of the basic quests, the time to the next epic, the epic
// quests and the count of completed epics; the quest stone's unlock ceremony; and the dialogs
// its rows open (the reward, an information dialog, the two confirmations).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "ui/ScrollContainerScreen.h"

namespace glyphrun {

class AsciiAnimation;
class CustomQuestsConfirmationAbandon;
class CustomQuestsConfirmationChange;
class CustomQuestsRowAdvanced;
class CustomQuestsRowBasic;
class CustomQuestsRowNextTime;
class CustomQuestsRowTotalCount;
class DialogButton;
class DialogNineSlice;
class EventCompletedDialog;
class EventQuestRow;
class EventLeaderboardScreen;
class EventRewardsScreen;
class Item;
class ModalFade;
class OneChoiceIconDialog;
class ReferralQuestRow;
class WeeklyQuestsRow;
struct ReferralDataModel;
namespace Data {
struct CustomQuest;
struct CustomQuestInstance;
}  // namespace Data

class CustomQuestsScreen : public ScrollContainerScreen {
 public:
  enum class State : int32_t {
    Normal = 0,
    QuestStoneActivation1,
    QuestStoneActivation2,
    QuestStoneActivation3,
    EventRewardsScreen,
    EventLeaderboardScreen,
    GenericInfoDialog,
    RewardDialog,
    AbandonQuestConfirmation,
    ChangeActiveQuestConfirmation,
    OpeningTreasure,
  };
  using InstancePtr = std::shared_ptr<Data::CustomQuestInstance>;

  // The unlock ceremony's three steps, in tics.
  static constexpr int32_t ACTIVATION1_TICS = 15;
  static constexpr int32_t ACTIVATION2_TICS = 63;
  static constexpr int32_t ACTIVATION3_TICS = 12;
  // The tic of the second step from which the pressed row shows its highlight.
  static constexpr int32_t ACTIVATION_HIGHLIGHT_TIC = 59;

  // The parts of a deep link that opened the board.
  static inline std::vector<std::u16string> deepLinkParams;

  std::string basicRowTemplate;
  std::string epicRowTemplate;
  engine::Handle<DialogButton> unlockBasicsRow;
  engine::Handle<CustomQuestsRowNextTime> nextTimeRow;
  engine::Handle<CustomQuestsRowTotalCount> totalCountRow;
  engine::Handle<ReferralQuestRow> referralRow;
  engine::Handle<WeeklyQuestsRow> weeklyRow;
  engine::Handle<AsciiAnimation> questStoneActivationAnim;
  engine::Handle<CustomQuestsConfirmationAbandon> abandonQuestConfirmation;
  engine::Handle<CustomQuestsConfirmationChange> changeActiveQuestConfirmation;
  engine::Handle<EventCompletedDialog> rewardDialog;
  engine::Handle<OneChoiceIconDialog> genericInfoDialog;
  // The seasonal event's row, made once and set up on each rebuild, and its reward screen.
  engine::Handle<EventQuestRow> eventRow;
  engine::Handle<EventRewardsScreen> eventRewardsScreen;
  engine::Handle<EventLeaderboardScreen> eventLeaderboardScreen;

  State currentState = State::Normal;
  int32_t stateElapsedTime = 0;
  engine::Handle<ModalFade> fade;
  engine::Handle<CustomQuestsRowAdvanced> lastPressedAdvancedRow;
  engine::Handle<AsciiObject> focusedRow;
  bool isDirty = true;
  bool forceFocusOnActiveEpic = true;
  bool hasInteractedWithEpic = false;
  int lastGridWidth = 0;
  int lastGridHeight = 0;
  bool scheduledUpdateContainerPosition = false;
  InstancePtr abandonQuest;
  const Data::CustomQuest* replayQuestDef = nullptr;
  engine::DateTime lastDateTime;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void Activate() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
  void UpdateContents() override;
  void SetState(State state);
  void MarkDirty() { isDirty = true; }
  void ScheduleUpdateContainerPosition() { scheduledUpdateContainerPosition = true; }
  void UpdateContainerPosition();
  void UpdateGridSizeChanged(int gridWidth, int gridHeight);

  [[nodiscard]] CustomQuestsRowAdvanced* GetRowForQuest(const Data::CustomQuest* questDef) const;
  [[nodiscard]] CustomQuestsRowAdvanced* GetRowForQuest(const InstancePtr& quest) const;
  void TryAbandon(const InstancePtr& quest);
  void TryReplay(const Data::CustomQuest& questDef);
  void ShowReward(const InstancePtr& quest, Item* reward);
  void ShowReward(const std::u16string& title, Item* reward);

  [[nodiscard]] bool IsShowingSubScreen() const { return currentState > State::QuestStoneActivation3; }
  [[nodiscard]] bool ShouldCheckSequentialPopupManager() const {
    return currentState == State::Normal || currentState == State::EventRewardsScreen ||
           currentState == State::EventLeaderboardScreen;
  }
  [[nodiscard]] bool ShouldDrawMoneyHud() const {
    return currentState != State::EventRewardsScreen && currentState != State::EventLeaderboardScreen;
  }

 private:
  void HandleUnlockPressed();
  void HandleReferralDataChanged(const ReferralDataModel* data);
  void HandleClaimReferralReward();
  void HandleClaimWeeklyReward(DialogButton* button);
  void AddWeeklyRow();
  // The referral quest when the board opens: unlocked once the weekly quests have begun,
  // else refreshed.
  void RefreshReferralQuest();
  void HandleEpicRowPressed(CustomQuestsRowAdvanced* row);
  void HandleAbandonConfirmed();
  void HandleChangeConfirmed();
  void CheckDailyRefresh();
  void KeepFocusedRowCentred();
  void BindEventRow();
  void AddEventRow();
  // The sub-screen of a state, or null.
  [[nodiscard]] DialogNineSlice* SubScreen(State state) const;
  [[nodiscard]] bool Postponed() const;
  static void FadeFromWhite(AsciiObject& row);

  std::vector<engine::ScopedSubscription> rowSubs_;
  std::string unlockPath_, nextTimePath_, totalCountPath_, animPath_, abandonPath_, changePath_, rewardPath_,
      infoPath_, referralPath_, weeklyPath_, eventRowPath_, eventRewardsPath_, eventLeaderboardPath_;
};

}  // namespace glyphrun
