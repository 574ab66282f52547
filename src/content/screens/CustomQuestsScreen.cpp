// The board's rebuild, its placing, the unlock ceremony, its dialogs and its drawing.
#include "content/screens/CustomQuestsScreen.h"

#include <algorithm>
#include <exception>
#include <string>

#include "content/quests/CustomQuestsController.h"
#include "content/screens/CustomQuestsRowAdvanced.h"
#include "content/screens/CustomQuestsRows.h"
#include "content/screens/QuestStoneNavButton.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/screens/EventCompletedDialog.h"
#include "events/screens/EventQuestRow.h"
#include "events/screens/EventRewardsScreen.h"
#include "services/leaderboards/screens/EventLeaderboardScreen.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "events/weekly/screens/WeeklyQuestsRow.h"
#include "items/TreasureFactory.h"
#include "services/platform/AnalyticsMacros.h"
#include "items/Inventory.h"
#include "items/TreasureItem.h"
#include "foundation/LoadingAccountant.h"
#include "services/screens/ReferralQuestRow.h"
#include "services/web/ReferralController.h"
#include "ui/FadeFromColorNineSlice.h"
#include "ui/MainNavigationBar.h"
#include "ui/ModalFade.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

using Step = CustomQuestsController::FTUEStep;

CustomQuestsController* Board() {
  return CustomQuestsController::singleton();
}

// Null when there is no game, navigation bar or button; Draw then puts the ceremony's sprite in
// the middle of the grid.
QuestStoneNavButton* TabButton() {
  GameStates* game = GameStates::Singleton();
  MainNavigationBar* bar = game ? game->navBar.get() : nullptr;
  return bar ? bar->questStoneButton.get() : nullptr;
}

// The board is ticked and drawn only while it is the app's state (always without a game).
bool BoardShown() {
  const GameStates* game = GameStates::Singleton();
  return !game || game->CurrentState() == GameStateId::CustomQuests;
}

// A missing panel counts as closed, so a state whose panel could not be resolved falls back to
// Normal instead of holding the board forever.
bool Closed(const DialogNineSlice* panel) {
  return !panel || panel->CurrentState() == DialogNineSlice::State::Disabled;
}

}  // namespace

void CustomQuestsScreen::ReadFields(const engine::TemplateFields& f) {
  ScrollContainerScreen::ReadFields(f);
  // The row templates stay names: UpdateContents makes rows from them as needed, while the paths
  // below lead to single children that Awake resolves once.
  basicRowTemplate = engine::Utf16ToUtf8(f.String("basicRowTemplate"));
  epicRowTemplate = engine::Utf16ToUtf8(f.String("epicRowTemplate"));
  unlockPath_ = ReadPathField(f, "unlockBasicsRow");
  nextTimePath_ = ReadPathField(f, "nextTimeRow");
  totalCountPath_ = ReadPathField(f, "totalCountRow");
  animPath_ = ReadPathField(f, "questStoneActivationAnim");
  abandonPath_ = ReadPathField(f, "abandonQuestConfirmation");
  changePath_ = ReadPathField(f, "changeActiveQuestConfirmation");
  rewardPath_ = ReadPathField(f, "rewardDialog");
  infoPath_ = ReadPathField(f, "genericInfoDialog");
  referralPath_ = ReadPathField(f, "referralRow");
  weeklyPath_ = ReadPathField(f, "weeklyRow");
  eventRowPath_ = ReadPathField(f, "eventRow");
  eventRewardsPath_ = ReadPathField(f, "eventRewardsScreen");
  eventLeaderboardPath_ = ReadPathField(f, "eventLeaderboardScreen");
}

// Resolves the children first and then hooks up their events, since each hook is skipped when its
// handle is empty.
void CustomQuestsScreen::Awake() {
  ScrollContainerScreen::Awake();
  unlockBasicsRow = ResolveChild<DialogButton>(*this, "unlockBasicsRow", unlockPath_);
  nextTimeRow = ResolveChild<CustomQuestsRowNextTime>(*this, "nextTimeRow", nextTimePath_);
  totalCountRow = ResolveChild<CustomQuestsRowTotalCount>(*this, "totalCountRow", totalCountPath_);
  questStoneActivationAnim = ResolveChild<AsciiAnimation>(*this, "questStoneActivationAnim", animPath_);
  abandonQuestConfirmation =
      ResolveChild<CustomQuestsConfirmationAbandon>(*this, "abandonQuestConfirmation", abandonPath_);
  changeActiveQuestConfirmation =
      ResolveChild<CustomQuestsConfirmationChange>(*this, "changeActiveQuestConfirmation", changePath_);
  rewardDialog = ResolveChild<EventCompletedDialog>(*this, "rewardDialog", rewardPath_);
  genericInfoDialog = ResolveChild<OneChoiceIconDialog>(*this, "genericInfoDialog", infoPath_);
  eventRow = ResolveChild<EventQuestRow>(*this, "eventRow", eventRowPath_);
  eventRewardsScreen = ResolveChild<EventRewardsScreen>(*this, "eventRewardsScreen", eventRewardsPath_);
  eventLeaderboardScreen =
      ResolveChild<EventLeaderboardScreen>(*this, "eventLeaderboardScreen", eventLeaderboardPath_);
  // Has to follow the eventRow lookup above, because BindEventRow returns at once on an empty
  // handle.
  BindEventRow();
  fade = engine::Handle<ModalFade>(GetComponent<ModalFade>());
  weeklyRow = ResolveChild<WeeklyQuestsRow>(*this, "weeklyRow", weeklyPath_);
  if (WeeklyQuestsRow* row = weeklyRow.get()) {
    row->OnClaimPressed.Subscribe(this, [this](DialogButton* b) { HandleClaimWeeklyReward(b); });
  }
  referralRow = ResolveChild<ReferralQuestRow>(*this, "referralRow", referralPath_);
  if (ReferralQuestRow* row = referralRow.get()) {
    row->scrollContainer = scrollContainer;
    // A change in the row's layout only needs the container placed again, while an expired quest
    // needs the whole list rebuilt.
    row->onLayoutChanged = [this] { ScheduleUpdateContainerPosition(); };
    row->onExpired = [this] { MarkDirty(); };
    row->OnClaimReferralReward.Subscribe(this, [this] { HandleClaimReferralReward(); });
  }
  if (ReferralController* referral = ReferralController::singleton()) {
    referral->OnReferralDataChanged.Subscribe(this, [this](const ReferralDataModel* data) { HandleReferralDataChanged(data); });
  }
  // Coming back to the app with the board open asks for fresh referral data; losing focus, or
  // being in another game state, does nothing.
  engine::Application::focusChanged().Subscribe(this, [](bool focused) {
    const GameStates* game = GameStates::Singleton();
    ReferralController* referral = ReferralController::singleton();
    if (focused && referral && game && game->CurrentState() == GameStateId::CustomQuests) referral->UpdateReferralQuestData();
  });
  if (DialogButton* unlock = unlockBasicsRow.get()) {
    unlock->OnPressed.Subscribe(this, [this](DialogButton*) { HandleUnlockPressed(); });
  }
  if (CustomQuestsConfirmationAbandon* d = abandonQuestConfirmation.get(); d && d->okButton) {
    d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) { HandleAbandonConfirmed(); });
  }
  if (CustomQuestsConfirmationChange* d = changeActiveQuestConfirmation.get(); d && d->okButton) {
    d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) { HandleChangeConfirmed(); });
  }
  if (OneChoiceIconDialog* d = genericInfoDialog.get(); d && d->okButton) {
    // Hiding the dialog is enough: UpdateTic sees the panel reach Disabled and sets the state back
    // to Normal.
    d->okButton->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (OneChoiceIconDialog* info = genericInfoDialog.get()) info->Hide();
    });
  }
  if (ScrollContainer* c = scrollContainer.get()) {
    // KeepFocusedRowCentred runs on each tic the board is shown, so without letting go of the
    // focused row it would pull the list straight back from where the player scrolled it.
    c->OnUserScrolledManually = [this](ScrollContainer*) {
      focusedRow = {};
      forceFocusOnActiveEpic = false;
      hasInteractedWithEpic = false;
    };
  }
}

void CustomQuestsScreen::OnDestroy() {
  // These handlers capture the screen and raw row pointers, so they go before the base class tears
  // down.
  rowSubs_.clear();
  // The callback captures this screen, so it must not stay behind in the container.
  if (ScrollContainer* c = scrollContainer.get()) c->OnUserScrolledManually = {};
  ScrollContainerScreen::OnDestroy();
}

// ---- Activation and the day's refresh.

void CustomQuestsScreen::CheckDailyRefresh() {
  const engine::DateTime now = engine::Clock::Get().LocalNow();
  const CustomQuestsController* board = Board();
  // Compares day numbers, so going from January 31 (31) to February 1 (32) marks the board dirty.
  // A blank board is marked on each call, whatever the day. The rebuild itself is left to Activate
  // or the next tic.
  if (now.DayOfYear() != lastDateTime.DayOfYear() || (board && board->EdgeCaseWhereQuestsAreBlank())) {
    isDirty = true;
    lastDateTime = now;
  }
}

void CustomQuestsScreen::RefreshReferralQuest() {
  ReferralController* referral = ReferralController::singleton();
  if (!referral) return;
  // A quest loaded with the save reaches the row here the first time.
  if (ReferralQuestRow* row = referralRow.get(); row && !row->data && referral->data) row->Setup(&*referral->data);
  // Without referral data, the quest is unlocked once the weekly quest count has passed 1, so a
  // count of 1 is not enough. In the other cases the data is updated, but only while nothing is
  // registered as loading.
  if (!referral->data && WeeklyQuestsController::singleton() && WeeklyQuestsController::singleton()->questCount > 1) {
    referral->UnlockReferralQuest();
  } else if (LoadingAccountant::activeObjects().empty()) {
    referral->UpdateReferralQuestData();
  }
}

void CustomQuestsScreen::HandleReferralDataChanged(const ReferralDataModel* data) {
  if (ReferralQuestRow* row = referralRow.get()) row->Setup(data);
  MarkDirty();
  const GameStates* game = GameStates::Singleton();
  const ReferralController* referral = ReferralController::singleton();
  // On the board itself the rebuild asked for above ends up refreshing the badge; elsewhere no
  // rebuild runs, so it is done here.
  if (referral && referral->HasTreasureToCollect() && (!game || game->CurrentState() != GameStateId::CustomQuests)) {
    if (CustomQuestsController* board = Board()) board->UpdateBadge();
  }
}

void CustomQuestsScreen::HandleClaimReferralReward() {
  ReferralController* referral = ReferralController::singleton();
  if (!referral) return;
  // Takes one treasure per press, so several waiting treasures need several claims.
  TreasureItem* treasure = referral->CollectOneTreasureReward();
  Inventory* inventory = Inventory::singleton();
  // The item that AddItem returns is the one shown. If there was no treasure or no inventory it
  // stays null, and ShowReward then opens nothing.
  Item* kept = treasure && inventory ? inventory->AddItem(treasure, 1, true) : nullptr;
  ShowReward(Te::xt(u"tid_referral_row_title"), kept);
}

void CustomQuestsScreen::HandleClaimWeeklyReward(DialogButton* button) {
  // Blocks a second press while the reward is handed out; AddWeeklyRow enables the button again
  // for the next quest.
  if (button) button->SetDisabledState(true);
  WeeklyQuestsController* weekly = WeeklyQuestsController::singleton();
  if (!weekly || !weekly->activeQuest) return;
  // Cleared before the treasure is made, so another call finds no active quest and returns: one
  // quest pays once. It also keeps AddWeeklyRow from listing the row again.
  weekly->activeQuest.reset();
  TreasureFactory* factory = TreasureFactory::singleton();
  TreasureItem* treasure = factory ? factory->MakeTreasureItem(u"mushroom_shop", u"ki_treasure",
                                                               factory->MakeListOfPossibleElements(), std::nullopt)
                                   : nullptr;
  Inventory* inventory = Inventory::singleton();
  Item* kept = treasure && inventory ? inventory->AddItem(treasure, 1, true) : nullptr;
  ShowReward(Te::xt(u"tid_weekly_row_header"), kept);
  // ShowReward may just have opened the dialog, in which case Postponed holds the rebuild back and
  // the dirty flag waits for a later tic.
  MarkDirty();
  AnalyticsMacros::WeeklyQuestRewardCollected();
  if (ReferralController* referral = ReferralController::singleton()) referral->UnlockReferralQuest();
}

// The weekly row while a quest is on; a row whose set-up fails is left out.
void CustomQuestsScreen::AddWeeklyRow() {
  const WeeklyQuestsController* weekly = WeeklyQuestsController::singleton();
  WeeklyQuestsRow* row = weeklyRow.get();
  if (!weekly || !weekly->activeQuest || !row) return;
  try {
    // Set up before the row is added, so that an exception leaves it out of the list and the rest
    // of the rebuild goes on.
    row->Setup(*weekly->activeQuest);
  } catch (const std::exception& e) {
    Utils::LogError(std::string("The weekly row could not be set up: ") + e.what());
    return;
  }
  // The same row object serves one weekly quest after another, and its button may still be
  // disabled from the last claim.
  if (DialogButton* claim = row->claimRewardButton.get()) claim->SetDisabledState(false);
  AddRowInstance(row);
}

void CustomQuestsScreen::Activate() {
  // The order matters: the referral refresh and the day check can both mark the board dirty, and
  // the test below then picks that up in the same call.
  RefreshReferralQuest();
  CheckDailyRefresh();
  if (isDirty) {
    // Makes this rebuild open and focus the active epic, and forget which rows were open before.
    forceFocusOnActiveEpic = true;
    UpdateContents();
  }
}

// ---- The rebuild.

bool CustomQuestsScreen::Postponed() const {
  // Tells UpdateContents to wait while one of these panels is in state Out or Idle, or while the
  // game is in transition on the board. The two confirmations are not listed, so they do not hold
  // a rebuild back.
  switch (currentState) {
    case State::EventRewardsScreen:
    case State::EventLeaderboardScreen:
    case State::GenericInfoDialog:
    case State::RewardDialog: {
      const DialogNineSlice* panel = SubScreen(currentState);
      if (panel && (panel->CurrentState() == DialogNineSlice::State::Out ||
                    panel->CurrentState() == DialogNineSlice::State::Idle)) {
        return true;
      }
      break;
    }
    default:
      break;
  }
  const GameStates* game = GameStates::Singleton();
  return game && game->isTransitioning && game->CurrentState() == GameStateId::CustomQuests;
}

// Rebuilds the list from nothing: remember the open epics, take out the old rows, add the new ones
// in display order, then place the container. Handles to prefab rows should not be counted on to
// show the same quest afterwards.
void CustomQuestsScreen::UpdateContents() {
  // Returns with isDirty untouched, so UpdateTic tries again on each tic until the rebuild can go
  // through.
  if (Postponed()) return;
  CustomQuestsController* board = Board();
  if (board) board->HandleScreenUpdateContents();
  std::vector<std::u16string> openIds;
  // Open rows are remembered by quest id because the row objects are about to be recycled. A
  // forced focus skips this, so rows other than the active epic come back folded.
  if (!forceFocusOnActiveEpic) {
    for (const engine::Handle<AsciiObject>& h : rows) {
      const auto* epic = dynamic_cast<const CustomQuestsRowAdvanced*>(h.get());
      if (epic && epic->currentRowState == CustomQuestsRowAdvanced::RowState::Open && epic->questDef) {
        openIds.push_back(epic->questDef->id.value_or(u""));
      }
    }
  }
  // Cleared before the work starts, so that a MarkDirty raised during the rebuild survives and
  // causes another one.
  isDirty = false;
  // These rows are single children of the screen, not prefab copies, so they are taken out by hand
  // before RecycleAllRows deals with the rest.
  for (AsciiObject* fixed : std::initializer_list<AsciiObject*>{unlockBasicsRow.get(), nextTimeRow.get(),
                                                               totalCountRow.get(), eventRow.get(),
                                                               referralRow.get(), weeklyRow.get()}) {
    if (fixed) RemoveRow(fixed);
  }
  // Must come before the recycling: the handlers hold raw row pointers, and a reused row would
  // otherwise keep its old quest's handler beside the new one.
  rowSubs_.clear();
  RecycleAllRows();

  // Before the basics are unlocked, or when the quests are blank, the unlock row stands alone.
  // Returning early leaves forceFocusOnActiveEpic as it was, so the first full rebuild can still
  // use it.
  if (!board || board->ftueStep == Step::UnlockBasicQuests || board->EdgeCaseWhereQuestsAreBlank()) {
    // Blank quests send the player back to the unlock step, whatever step had been reached.
    if (board) board->ftueStep = Step::UnlockBasicQuests;
    if (DialogButton* unlock = unlockBasicsRow.get()) AddRowInstance(unlock);
    UpdateContainerPosition();
    return;
  }
  for (std::size_t i = 0; i < board->activeQuests.size(); ++i) {
    // A copy of the shared pointer, which the handlers below capture: the quest stays alive for
    // them even if the controller drops it from activeQuests.
    const InstancePtr quest = board->activeQuests[i];
    if (!quest || !quest->def.get() || !quest->IsBasic()) continue;
    auto* row = dynamic_cast<CustomQuestsRowBasic*>(AddRowFromPrefab(basicRowTemplate));
    if (!row) continue;
    if (DialogButton* claim = row->claimRewardButton.get()) {
      // The button belongs to a reusable row, so what was bound to it earlier is cleared first.
      claim->ClearOnPressed();
      rowSubs_.push_back(claim->OnPressed.SubscribeScoped([this, quest](DialogButton*) {
        CustomQuestsController* b = Board();
        // A null reward, from a missing controller or a claim that gave nothing, leaves the board
        // as it is, because ShowReward returns on null.
        Item* reward = b ? b->ClaimReward(quest) : nullptr;
        ShowReward(quest, reward);
      }));
    }
    rowSubs_.push_back(row->OnPressed.SubscribeScoped([quest](DialogButton*) {
      if (CustomQuestsController* b = Board()) b->HandleQuestButtonPressed(quest);
    }));
    row->Setup(quest);
  }
  AddWeeklyRow();
  AddEventRow();
  // The referral row while its quest runs.
  if (const ReferralController* referral = ReferralController::singleton();
      referral && referral->data && (!referral->data->HasExpired() || referral->data->HasTreasureToCollect())) {
    // An expired quest keeps its row for as long as a treasure is waiting to be collected.
    if (ReferralQuestRow* row = referralRow.get()) AddRowInstance(row);
  }
  // The countdown needs all three: the step after the first epic reached, a spawn date still
  // ahead, and an epic left to unlock.
  if (board->ftueStep > Step::CompleteFirstEpicQuest &&
      board->nextSpawnDate > engine::Clock::Get().LocalNow() && board->GetNextEpicToUnlock()) {
    if (CustomQuestsRowNextTime* next = nextTimeRow.get()) {
      next->Setup();
      AddRowInstance(next);
    }
  }
  const auto unlocked = board->EpicQuestsUnlocked();
  // Walked backwards, so the last entry of the unlocked list is added first, above the earlier
  // ones.
  for (auto it = unlocked.rbegin(); it != unlocked.rend(); ++it) {
    const Data::CustomQuest* def = it->get();
    if (!def) continue;
    const std::u16string id = def->id.value_or(u"");
    InstancePtr active;
    for (const InstancePtr& q : board->activeQuests) {
      // Matched by id, since the unlocked list gives definitions while the row also needs the
      // running instance, if there is one.
      if (q && q->def.get() && q->def->id == def->id) {
        active = q;
        break;
      }
    }
    // An id that is running as a basic quest already has its row from the first loop.
    if (active && active->IsBasic()) continue;
    auto* row = dynamic_cast<CustomQuestsRowAdvanced*>(AddRowFromPrefab(epicRowTemplate));
    if (!row) continue;
    row->scrollContainer = scrollContainer;
    row->board = engine::Handle<CustomQuestsScreen>(this);
    // Reads row->quest at the moment of the press, so it follows whatever Setup last stored. The
    // raw pointer holds because rowSubs_ is emptied before rows are recycled.
    rowSubs_.push_back(row->OnPressed.SubscribeScoped([this, row](DialogButton*) {
      if (CustomQuestsController* b = Board()) b->HandleQuestButtonPressed(row->quest);
      HandleEpicRowPressed(row);
    }));
    bool open = std::find(openIds.begin(), openIds.end(), id) != openIds.end();
    if (active) {
      // A forced rebuild moves to the active epic only when no row has the focus or the player
      // last dealt with an epic; another focused row, such as the event row, is left alone.
      if (forceFocusOnActiveEpic && (!focusedRow || hasInteractedWithEpic)) {
        focusedRow = engine::Handle<AsciiObject>(row);
        open = true;
      }
      row->Setup(active, open);
    } else {
      // An epic not yet revealed takes the focus if nothing else has it, which brings the locked
      // row into view.
      if (!focusedRow && !board->IsEpicRevealed(id)) focusedRow = engine::Handle<AsciiObject>(row);
      row->Setup(*def, open);
    }
  }
  board->UpdateBadge();
  const int32_t completed = board->EpicQuestsCompletedCount();
  // With no epic completed the count row is left out altogether.
  if (completed > 0) {
    if (CustomQuestsRowTotalCount* total = totalCountRow.get()) {
      total->Setup(completed, board->EpicQuestsTotal());
      AddRowInstance(total);
    }
  }
  // Runs after the last row is added, because it sums the heights of the whole list.
  UpdateContainerPosition();
  // The flag serves one rebuild; later ones keep the open rows and the focus as they find them.
  forceFocusOnActiveEpic = false;
}

// Centres a short list and pins a long one below the top line. On a 25-line grid, rows totalling
// 10 give h 10, free 14 and top 7, and the container then reaches down with height 30 while the
// scroll bar keeps 10. Rows totalling 40 give h 24, free 0 and top 1.
void CustomQuestsScreen::UpdateContainerPosition() {
  scheduledUpdateContainerPosition = false;
  ScrollContainer* c = scrollContainer.get();
  if (!c) return;
  // The grid it was last drawn on; before its first draw the game's.
  const AsciiRenderProcedural* grid = MainGrid(nullptr);
  const int gridHeight = lastGridHeight > 0 ? lastGridHeight : (grid ? grid->height : 25);
  int sum = 0;
  for (const engine::Handle<AsciiObject>& row : rows) sum += row ? row->Height : 0;
  const int h = std::min(gridHeight - 1, sum);
  c->Height = c->scrollBar.Height = h;
  const int free = gridHeight - 1 - h;
  const int top = free > 1 ? (free - 1) / 2 + 1 : 1;
  c->PositionY = c->scrollBar.PositionY = top;
  // Only the container is made taller for a short list; the scroll bar keeps the height of the
  // rows.
  if (sum < gridHeight - 1) c->Height = gridHeight + top - 2;
  // The height change is passed on before the scroll is constrained, so that the limits come from
  // the new size.
  c->UpdateForHeightChange();
  c->ConstrainScrollY();
}

void CustomQuestsScreen::UpdateGridSizeChanged(int gridWidth, int gridHeight) {
  if (gridWidth == lastGridWidth && gridHeight == lastGridHeight) return;
  // Stored before the rebuild because UpdateContainerPosition works from lastGridHeight.
  lastGridWidth = gridWidth;
  lastGridHeight = gridHeight;
  UpdateContents();
}

void CustomQuestsScreen::KeepFocusedRowCentred() {
  ScrollContainer* c = scrollContainer.get();
  const AsciiObject* row = focusedRow.get();
  if (!c || !row) return;
  const int y = c->GetRowPositionY(row);
  // A negative position means the row has no place in the container to scroll to.
  if (y < 0) return;
  const int length = c->GetContainerLength();
  // Row at 30, 10 high, in a window of 24: the scroll goes to 30 - 14 / 2 = 23, which leaves 7
  // lines above and below. A row as tall as the window or taller is aligned by its top instead.
  c->SetScrollY(row->Height < length ? y - (length - row->Height) / 2 : y, false);
}

// ---- The tic.

DialogNineSlice* CustomQuestsScreen::SubScreen(State state) const {
  // Maps a state to the panel that covers the board; Normal, the activation steps and
  // OpeningTreasure have none and give null. Postponed, SetState, UpdateTic and Draw share it, so
  // a new dialog state needs its entry here.
  switch (state) {
    case State::GenericInfoDialog:
      return genericInfoDialog.get();
    case State::EventRewardsScreen:
      return eventRewardsScreen.get();
    case State::EventLeaderboardScreen:
      return eventLeaderboardScreen.get();
    case State::RewardDialog:
      return rewardDialog.get();
    case State::AbandonQuestConfirmation:
      return abandonQuestConfirmation.get();
    case State::ChangeActiveQuestConfirmation:
      return changeActiveQuestConfirmation.get();
    default:
      return nullptr;
  }
}

void CustomQuestsScreen::UpdateTic() {
  if (!BoardShown()) return;
  if (currentState == State::Normal) ScrollContainerScreen::UpdateTic();
  // Counts tics since the last SetState, which puts it back to 0.
  ++stateElapsedTime;
  // A full rebuild ends by placing the container, so a scheduled placing is needed only when no
  // rebuild is due.
  if (isDirty && currentState != State::OpeningTreasure) {
    UpdateContents();
  } else if (scheduledUpdateContainerPosition) {
    UpdateContainerPosition();
  }
  KeepFocusedRowCentred();
  switch (currentState) {
    case State::Normal:
      if (!deepLinkParams.empty()) {
        // A "rewards" link opens the event row's reward track when the row is listed.
        const bool rewards = std::find(deepLinkParams.begin(), deepLinkParams.end(), u"rewards") != deepLinkParams.end();
        // Emptied before it is acted on, so a link is used once even if the event row is not ready
        // for it.
        deepLinkParams.clear();
        if (EventQuestRow* row = eventRow.get(); rewards && row && row->eventController) row->FireShowRewards();
        return;
      }
      // Goes by index and copies the handle, because a row's tic runs press handlers; a list
      // changed by one of them would break iterators, while the size is checked again on each
      // pass.
      for (std::size_t i = 0; i < rows.size(); ++i) {
        const engine::Handle<AsciiObject> row = rows[i];
        if (row) row->UpdateTic();
      }
      break;
    // The three activation steps run in a chain, and each limit counts from its own step, since
    // SetState restarts the counter.
    case State::QuestStoneActivation1:
      if (stateElapsedTime >= ACTIVATION1_TICS) SetState(State::QuestStoneActivation2);
      break;
    case State::QuestStoneActivation2:
      if (stateElapsedTime >= ACTIVATION2_TICS) SetState(State::QuestStoneActivation3);
      break;
    case State::QuestStoneActivation3:
      if (stateElapsedTime >= ACTIVATION3_TICS) SetState(State::Normal);
      break;
    case State::EventRewardsScreen: {
      EventRewardsScreen* screen = eventRewardsScreen.get();
      if (screen) screen->UpdateTic();
      // The panel is ticked first and tested after, so the board is back in Normal on the same tic
      // that closes it.
      if (Closed(screen)) SetState(State::Normal);
      break;
    }
    case State::EventLeaderboardScreen: {
      EventLeaderboardScreen* board = eventLeaderboardScreen.get();
      if (board) board->UpdateTic();
      if (!board || board->CurrentState() == DialogNineSlice::State::Disabled) SetState(State::Normal);
      break;
    }
    case State::OpeningTreasure:
      // Its screen comes with the shop services: nothing stays open.
      SetState(State::Normal);
      break;
    // The dialogs and confirmations share one rule: tick the panel, then return to Normal once it
    // is Disabled or if it is missing.
    default: {
      DialogNineSlice* panel = SubScreen(currentState);
      if (panel) panel->UpdateTic();
      if (Closed(panel)) SetState(State::Normal);
      break;
    }
  }
}

// Does the entry work of the new state and only then stores it, so code called from the switch
// still sees the old state in currentState.
void CustomQuestsScreen::SetState(State state) {
  GameStates* game = GameStates::Singleton();
  switch (state) {
    case State::Normal:
      if (game) game->ShowMouse();
      break;
    case State::QuestStoneActivation1:
      if (game) game->HideMouse();
      if (ModalFade* f = fade.get()) f->SetActive(true);
      if (AsciiAnimation* anim = questStoneActivationAnim.get()) {
        // Stopped and put back on frame 0, so that each ceremony starts from the beginning, not
        // from where the last one ended.
        anim->Stop();
        if (auto* sprite = anim->GetComponent<AsciiSprite>()) sprite->SetFrameIndex(0);
      }
      break;
    case State::QuestStoneActivation2:
      if (AsciiAnimation* anim = questStoneActivationAnim.get()) anim->Play();
      if (SfxController* sfx = SfxController::singleton()) sfx->Play(u"quest_stone_unlock");
      break;
    case State::QuestStoneActivation3: {
      if (ModalFade* f = fade.get()) f->SetActive(false);
      if (QuestStoneNavButton* tab = TabButton()) tab->SetState(QuestStoneNavButton::State::Idle);
      CustomQuestsController* board = Board();
      // The ceremony has two uses. Past the unlock step it reveals an epic, and the row last
      // pressed fades in and goes from Locked to Closed; otherwise it is the first unlocking of
      // the basic quests.
      if (board && board->ftueStep != Step::UnlockBasicQuests) {
        UpdateContents();
        if (CustomQuestsRowAdvanced* row = lastPressedAdvancedRow.get()) {
          FadeFromWhite(*row);
          row->SetRowState(CustomQuestsRowAdvanced::RowState::Closed);
        }
      } else {
        // The step moves on before the rebuild; with the old step, UpdateContents would list only
        // the unlock row again.
        if (board) board->ftueStep = Step::CompleteFirstBasicQuest;
        UpdateContents();
        for (const engine::Handle<AsciiObject>& row : rows) {
          if (!row) continue;
          FadeFromWhite(*row);
          const auto* questRow = dynamic_cast<const CustomQuestsRow*>(row.get());
          // The cast takes in basic and epic rows alike, and the quests unveiled here are marked
          // as seen straight away. Rows without a quest are skipped.
          if (board && questRow && questRow->quest) board->SetSeen(questRow->quest, true);
        }
      }
      break;
    }
    case State::GenericInfoDialog:
    case State::AbandonQuestConfirmation:
    case State::ChangeActiveQuestConfirmation:
      // These three are shown here, so their texts have to be set before SetState. The reward
      // dialog, rewards screen and leaderboard are shown by the callers instead.
      if (DialogNineSlice* panel = SubScreen(state)) panel->Show();
      break;
    default:
      break;
  }
  currentState = state;
  stateElapsedTime = 0;
}

void CustomQuestsScreen::FadeFromWhite(AsciiObject& row) {
  if (auto* fadeFrom = row.GetComponent<FadeFromColorNineSlice>()) {
    // Made opaque first so that the fade begins at full colour; a row without this component
    // simply appears.
    fadeFrom->SetToOpaque();
    fadeFrom->FadeToNormal();
  }
}

// ---- Drawing.

void CustomQuestsScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (!BoardShown()) return;
  // Checked before anything is drawn, so that a resized grid is laid out again within the same
  // frame. The first draw also comes through here.
  if (r.width != lastGridWidth || r.height != lastGridHeight) UpdateGridSizeChanged(r.width, r.height);
  ScrollContainerScreen::Draw(r, offsetX, offsetY);
  switch (currentState) {
    case State::Normal:
      return;
    case State::QuestStoneActivation1:
    case State::QuestStoneActivation2: {
      // Dims the whole board; the pressed row is then drawn a second time on top so that it alone
      // stands out.
      if (ModalFade* f = fade.get()) f->Draw(r);
      for (const engine::Handle<AsciiObject>& h : rows) {
        auto* button = dynamic_cast<DialogButton*>(h.get());
        if (!button || (button != unlockBasicsRow.get() && button != lastPressedAdvancedRow.get())) continue;
        const int x = button->lastDrawnX();
        const int y = button->lastDrawnY();
        // lastDrawnX is a grid position and Draw adds PositionX itself, so it is taken off first:
        // last drawn at 12 with PositionX 3, the offset 9 puts the row at 12 again.
        button->Draw(r, x - button->PositionX, y - button->PositionY);
        if (currentState == State::QuestStoneActivation2 && stateElapsedTime >= ACTIVATION_HIGHLIGHT_TIC) {
          button->DrawHighlight(r, x, y);
        }
        break;
      }
      [[fallthrough]];
    }
    case State::QuestStoneActivation3: {
      // The first two steps fall through to here with their fade already drawn; drawing it again
      // would cover the row just highlighted.
      if (currentState == State::QuestStoneActivation3) {
        if (ModalFade* f = fade.get()) f->Draw(r);
      }
      AsciiAnimation* anim = questStoneActivationAnim.get();
      auto* sprite = anim ? anim->GetComponent<AsciiSprite>() : nullptr;
      if (sprite) {
        const QuestStoneNavButton* tab = TabButton();
        // The animation plays over the navigation bar's quest tab, at the place where that was
        // last drawn.
        sprite->Draw(r, tab ? tab->lastDrawnX() : r.width / 2, tab ? tab->lastDrawnY() : r.height / 2);
      }
      return;
    }
    default:
      if (DialogNineSlice* panel = SubScreen(currentState)) panel->Draw(r, r.width / 2, r.height / 2);
      return;
  }
}

// ---- The event row.

void CustomQuestsScreen::BindEventRow() {
  EventQuestRow* row = eventRow.get();
  if (!row) return;
  row->scrollContainer = scrollContainer;
  // Schedules the placing instead of doing it at once, so that it runs in the screen's own tic.
  row->onHeightSettled = [this] { ScheduleUpdateContainerPosition(); };
  row->onFocused = [this] {
    if (EventQuestRow* r = eventRow.get()) focusedRow = engine::Handle<AsciiObject>(r);
  };
  row->onCollected = [this] { MarkDirty(); };
  row->OnShowRewards.Subscribe(this, [this](const Data::EventRewardCollection& rewards, const engine::DateTime& end) {
    EventRewardsScreen* screen = eventRewardsScreen.get();
    EventQuestRow* r = eventRow.get();
    if (!screen || !r) return;
    screen->SetEventEndDate(end);
    // Shown before the state changes, because SetState does not show this screen and UpdateTic
    // would find it Disabled and go back to Normal.
    screen->Show(rewards, r->eventController);
    SetState(State::EventRewardsScreen);
  });
  row->OnShowObjectiveExtraInfo.Subscribe(this, [this](const std::u16string& info, const std::u16string& title) {
    OneChoiceIconDialog* d = genericInfoDialog.get();
    if (!d) return;
    d->title.SetValue(title);
    d->SetMessage(info);
    // SetState shows this dialog, so its title and message are filled in first.
    SetState(State::GenericInfoDialog);
  });
  row->OnShowLeaderboard.Subscribe(this, [this] {
    EventLeaderboardScreen* board = eventLeaderboardScreen.get();
    EventQuestRow* r = eventRow.get();
    const BaseEventController2* controller = r ? r->eventController : nullptr;
    if (!board || !controller) return;
    // The event's id stands in for its name while the controller has no data.
    board->Show(controller->GetEventId(), controller->data ? controller->data->name : controller->GetEventId());
    SetState(State::EventLeaderboardScreen);
  });
  // A started event begins a new board: the kept one is stale.
  row->OnStartPressed.Subscribe(this, [this](BaseEventController2*) {
    if (EventLeaderboardScreen* board = eventLeaderboardScreen.get()) board->ResetCachedData();
  });
}

void CustomQuestsScreen::AddEventRow() {
  EventQuestRow* row = eventRow.get();
  const EventController* registry = EventController::instance();
  if (!row || !registry) return;
  // An event with rewards still to collect comes before the active one, and is listed without the
  // visibility test, which applies only to the active event.
  BaseEventController2* controller = registry->GetPendingRewardsEventController();
  if (!controller) {
    controller = registry->GetActiveEventController();
    if (controller && !controller->IsVisibleInQuestScreen()) controller = nullptr;
  }
  if (!controller) return;
  row->Setup(controller);
  // The leaderboard gets the same controller as the row, so that both are about the same event.
  if (EventLeaderboardScreen* board = eventLeaderboardScreen.get()) board->Setup(controller);
  AddRowInstance(row);
}

// ---- Presses and the epic quests.

void CustomQuestsScreen::HandleUnlockPressed() {
  // Only starts the ceremony: the tutorial step changes when QuestStoneActivation3 is entered, so
  // until then a rebuild still shows the unlock row.
  SetState(State::QuestStoneActivation1);
}

void CustomQuestsScreen::HandleEpicRowPressed(CustomQuestsRowAdvanced* row) {
  lastPressedAdvancedRow = engine::Handle<CustomQuestsRowAdvanced>(row);
  focusedRow = engine::Handle<AsciiObject>(row);
  hasInteractedWithEpic = true;
  // For a row already unlocked, the press only records the focus here; the rest is for revealing a
  // locked one.
  if (row->currentRowState != CustomQuestsRowAdvanced::RowState::Locked) return;
  if (ScrollContainer* c = scrollContainer.get()) c->ScrollPositionToCentralizeRow(row, false);
  if (CustomQuestsController* board = Board(); board && row->questDef) {
    // Recorded before the ceremony, so that the rebuild at its end already finds the epic
    // revealed.
    board->SetEpicRevealed(row->questDef->id.value_or(u""));
  }
  SetState(State::QuestStoneActivation1);
}

void CustomQuestsScreen::HandleAbandonConfirmed() {
  if (CustomQuestsConfirmationAbandon* d = abandonQuestConfirmation.get()) d->Hide();
  // A copy, because the member is cleared below while the row still has to be found by this
  // instance.
  const InstancePtr quest = abandonQuest;
  if (CustomQuestsController* board = Board(); board && quest) board->AbandonQuest(quest);
  if (CustomQuestsRowAdvanced* row = GetRowForQuest(quest)) {
    row->SetRowState(CustomQuestsRowAdvanced::RowState::Closed);
    focusedRow = engine::Handle<AsciiObject>(row);
  }
  abandonQuest.reset();
  // The rebuild waits for the next tic, so the row found above stays usable to the end of this
  // method.
  isDirty = true;
  hasInteractedWithEpic = false;
}

void CustomQuestsScreen::HandleChangeConfirmed() {
  if (CustomQuestsConfirmationChange* d = changeActiveQuestConfirmation.get()) d->Hide();
  if (CustomQuestsController* board = Board(); board && replayQuestDef)
    board->ReplayQuest(board->GetQuestDefinitionById(replayQuestDef->id.value_or(u"")));
  replayQuestDef = nullptr;
  isDirty = true;
}

CustomQuestsRowAdvanced* CustomQuestsScreen::GetRowForQuest(const Data::CustomQuest* questDef) const {
  for (const engine::Handle<AsciiObject>& h : rows) {
    auto* row = dynamic_cast<CustomQuestsRowAdvanced*>(h.get());
    // Compares addresses, so the caller must pass the same definition object that the row was
    // given; an equal copy finds nothing.
    if (row && questDef && row->questDef == questDef) return row;
  }
  return nullptr;
}

CustomQuestsRowAdvanced* CustomQuestsScreen::GetRowForQuest(const InstancePtr& quest) const {
  for (const engine::Handle<AsciiObject>& h : rows) {
    auto* row = dynamic_cast<CustomQuestsRowAdvanced*>(h.get());
    // The null check matters: rows of epics that are not running hold a null quest, and a null
    // argument would otherwise match the first of them.
    if (row && quest && row->quest == quest) return row;
  }
  return nullptr;
}

// Keeps the quest for HandleAbandonConfirmed and sets the text before SetState shows the question;
// nothing is abandoned until OK is pressed.
void CustomQuestsScreen::TryAbandon(const InstancePtr& quest) {
  abandonQuest = quest;
  if (CustomQuestsConfirmationAbandon* d = abandonQuestConfirmation.get()) {
    d->Setup(Te::xt(quest && quest->def.get() ? quest->Title().value_or(u"") : std::u16string()));
  }
  SetState(State::AbandonQuestConfirmation);
}

void CustomQuestsScreen::TryReplay(const Data::CustomQuest& questDef) {
  CustomQuestsController* board = Board();
  // Without a controller this is an empty list of the same type, so the call takes the first
  // branch and replays nothing.
  const auto active = board ? board->EpicQuestsActive() : decltype(board->EpicQuestsActive()){};
  if (active.empty()) {
    if (board) board->ReplayQuest(board->GetQuestDefinitionById(questDef.id.value_or(u"")));
    isDirty = true;
  } else {
    // Only the address is kept while the question is open, so the definition has to outlive the
    // dialog.
    replayQuestDef = &questDef;
    if (CustomQuestsConfirmationChange* d = changeActiveQuestConfirmation.get()) {
      const auto& first = active.front();
      d->Setup(Te::xt(first && first->def.get() ? first->Title().value_or(u"") : std::u16string()),
               Te::xt(questDef.title.value_or(u"")));
    }
    SetState(State::ChangeActiveQuestConfirmation);
  }
  // Keeps the replayed epic in view in either branch; the flag below lets a later forced rebuild
  // move the focus to the active epic.
  if (CustomQuestsRowAdvanced* row = GetRowForQuest(&questDef)) focusedRow = engine::Handle<AsciiObject>(row);
  hasInteractedWithEpic = true;
}

void CustomQuestsScreen::ShowReward(const InstancePtr& quest, Item* reward) {
  std::u16string title = quest && quest->def.get() ? Te::xt(quest->Title().value_or(u"")) : std::u16string();
  // A quest with no title to show uses its status text as the heading.
  if (title.empty() && quest) title = quest->status.value_or(u"");
  ShowReward(title, reward);
}

void CustomQuestsScreen::ShowReward(const std::u16string& title, Item* reward) {
  // Without an item the state is left alone, so a failed claim opens no empty dialog.
  if (!reward) return;
  if (EventCompletedDialog* d = rewardDialog.get()) {
    d->Setup(title, reward->GetIcon());
    d->Show();
  }
  // If the dialog is missing, the next tic finds no panel and returns to Normal.
  SetState(State::RewardDialog);
}

}  // namespace glyphrun
