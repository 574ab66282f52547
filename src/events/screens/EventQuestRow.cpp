// The event row's states, heights, claims and drawing.
#include "events/screens/EventQuestRow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "events/screens/EnchantBonusEventRewardSprite.h"
#include "events/screens/EventObjectiveRow.h"
#include "foundation/ColorConstants.h"
#include "foundation/DateWrapper.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatTolerant.h"
#include "foundation/records/Resource.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/IconLoader.h"
#include "ui/ButtonSheen.h"
#include "ui/CountdownClockUI.h"
#include "ui/ScrollContainer.h"
#include "ui/UiFields.h"
#include "ui/screens/AnimatedResourceFlyup.h"

namespace glyphrun {

namespace {

// Takes one event's row from loading through closed, open and running to its end. A new state is
// requested through SetRowState, which prepares texts and icon and then sets targetHeight;
// HeightStep moves Height towards it by one row per tic. UpdateTic serves only the children that
// the state uses and makes the timed changes, while presses make the rest. Claims are booked by
// the controller at once, but the label follows in portions through StartClaimStep and
// ClaimArrived. Draw and HeightFor rely on the same row offsets and must change together.
int IconHeight(AsciiSprite* sprite) {
  if (!sprite) return 0;
  sprite->Load();
  return sprite->height;
}

std::u16string Digits(int64_t v) { return engine::Utf8ToUtf16(std::to_string(v)); }

// Draws a centred text line at a row of the row.
void DrawCentred(AsciiString& s, AsciiRenderProcedural& r, int centreX, int y) {
  s.alignment = AsciiString::Alignment::Center;
  s.PositionX = 0;
  s.PositionY = 0;
  s.Draw(r, centreX, y);
}

}  // namespace

void EventQuestRow::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  flyUpVelX = f.Float("flyUpVelX", flyUpVelX);
  flyUpVelY = f.Float("flyUpVelY", flyUpVelY);
  ReadStringField(f, "newLabel", newLabel);
  ReadStringField(f, "questName", questName);
  ReadStringField(f, "closedSubtitle", closedSubtitle);
  ReadStringField(f, "completeLabel", completeLabel);
  ReadTextBoxField(f, "description", description);
  iconClosedX = f.Int("iconClosedX", iconClosedX);
  ReadTextBoxField(f, "restrictionText", restrictionText);
  ReadStringField(f, "rewardPointsLabel", rewardPointsLabel);
  ReadStringField(f, "rushTimeLabel", rushTimeLabel);
  ReadStringField(f, "outOfObjectivesSeparator", outOfObjectivesSeparator);
  ReadStringField(f, "outOfObjectivesLine1", outOfObjectivesLine1);
  ReadStringField(f, "outOfObjectivesLine2", outOfObjectivesLine2);
  epilogueDelayUI = f.Int("epilogueDelayUI", epilogueDelayUI);
  objectiveRowTemplate = engine::Utf16ToUtf8(f.String("objectiveRowTemplate"));
  startPath_ = ReadPathField(f, "startButton");
  endPath_ = ReadPathField(f, "endButton");
  treasurePath_ = ReadPathField(f, "treasureButton");
  leaderboardPath_ = ReadPathField(f, "leaderboardButton");
  disabledPath_ = ReadPathField(f, "disabledButtonSprite");
  treasureIconPath_ = ReadPathField(f, "treasureIcon");
  clockPath_ = ReadPathField(f, "clock");
  loadingPath_ = ReadPathField(f, "loadingIcon");
}

void EventQuestRow::Awake() {
  DialogButton::Awake();
  // The template's height serves as the height of the closed row, so it is saved before HeightStep
  // changes it.
  initialHeight = targetHeight = Height;
  mySheen = engine::Handle<ButtonSheen>(GetComponent<ButtonSheen>());
  startButton = ResolveChild<DialogButton>(*this, "startButton", startPath_);
  endButton = ResolveChild<DialogButton>(*this, "endButton", endPath_);
  treasureButton = ResolveChild<DialogButton>(*this, "treasureButton", treasurePath_);
  leaderboardButton = ResolveChild<DialogButton>(*this, "leaderboardButton", leaderboardPath_);
  disabledButtonSprite = ResolveChild<AsciiSprite>(*this, "disabledButtonSprite", disabledPath_);
  treasureIcon = ResolveChild<EnchantBonusEventRewardSprite>(*this, "treasureIcon", treasureIconPath_);
  clock = ResolveChild<CountdownClockUI>(*this, "clock", clockPath_);
  loadingIcon = ResolveChild<AsciiSprite>(*this, "loadingIcon", loadingPath_);
  // The row is itself a button: a press on it opens or closes it.
  OnPressed.Subscribe(this, [this](DialogButton*) { HandleRowPressed(); });
  if (DialogButton* b = startButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleStartPressed(); });
  if (DialogButton* b = treasureButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { FireShowRewards(); });
  if (DialogButton* b = leaderboardButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) { FireShowLeaderboard(); });
  }
  if (DialogButton* b = endButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleEndPressed(); });
}

void EventQuestRow::OnDestroy() {
  eventController = nullptr;
  DialogButton::OnDestroy();
}

engine::Color EventQuestRow::GetNewIndicatorColor() const { return ColorConstants::red; }

std::u16string EventQuestRow::GetNewIndicatorString() const { return Te::xt(u"New!"); }

// ---- Set-up and content.

void EventQuestRow::Setup(BaseEventController2* controller) {
  // A controller that is not ready leaves the row in Loading, where UpdateTic asks again each tic
  // and then runs FullSetup. With a null controller it stays there.
  eventController = controller;
  if (controller && controller->isReady) {
    FullSetup();
  } else {
    SetRowState(RowState::Loading);
  }
}

void EventQuestRow::FullSetup() {
  const std::u16string id = eventController ? eventController->GetEventId() : std::u16string();
  // endDate is set before the clock uses it, and FireShowRewards later hands the same date to its
  // listeners.
  if (const EventSchedules* schedules = EventSchedules::instance()) endDate = schedules->GetDateTimeEnd(id);
  if (CountdownClockUI* c = clock.get()) c->Setup(endDate);
  if (EnchantBonusEventRewardSprite* t = treasureIcon.get()) t->eventId = id;
  UpdateContent();
}

void EventQuestRow::RefreshPointsLabel() {
  lastRewardPointsValue = eventController ? eventController->rewards.rewardPoints : 0;
  // 30 stands in as the maximum while there is no controller; ClaimArrived uses the same number.
  const int32_t max = eventController ? eventController->rewards.maxRewardPoints() : 30;
  rewardPointsLabel.SetValue(Digits(lastRewardPointsValue) + u"/" + Digits(max));
}

// Points and objective rows are rebuilt first, because both the choice between Started and
// OutOfObjectives and the height of Started depend on objectiveRows.
void EventQuestRow::UpdateContent() {
  RefreshPointsLabel();
  RebuildObjectiveRows();
  if (!eventController) {
    SetRowState(RowState::Closed);
    return;
  }
  // The end is tested before the start, so an event for which both hold goes to its end state.
  if (eventController->HasEventEnded()) {
    EnterEndState();
  } else if (eventController->HasEventStarted()) {
    SetRowState(objectiveRows.empty() ? RowState::OutOfObjectives : RowState::Started);
  } else {
    SetRowState(RowState::Closed);
    if (ButtonSheen* sheen = mySheen.get()) sheen->Play();
  }
}

void EventQuestRow::EnterEndState() {
  // Once the epilogue has been asked for, a later call goes straight to Ended instead of offering
  // it again.
  const bool epilogue = eventController && eventController->HasEpilogue() && !isShowingEpilogue;
  SetRowState(epilogue ? RowState::Epilogue : RowState::Ended);
}

// Takes a row from the pool, dropping handles whose row is gone, and instantiates the template
// only when the pool is empty. The events are subscribed only on creation; doing so for a pooled
// row as well would add a second handler. Returns null if the template is unset or lacks the
// component.
EventObjectiveRow* EventQuestRow::MakeObjectiveRow() {
  while (!objectiveRowPool.empty()) {
    EventObjectiveRow* row = objectiveRowPool.back().get();
    objectiveRowPool.pop_back();
    if (row) return row;
  }
  if (objectiveRowTemplate.empty()) return nullptr;
  engine::GameObject* copy = engine::Templates::Instantiate(objectiveRowTemplate, &transform());
  EventObjectiveRow* row = copy ? copy->GetComponent<EventObjectiveRow>() : nullptr;
  if (!row) return nullptr;
  row->OnClaimed.Subscribe(this, [this](EventObjectiveRow*) { HandleClaimObjective(); });
  row->OnExtraInfo.Subscribe(this, [this](const std::u16string& info, const std::u16string& title) {
    OnShowObjectiveExtraInfo.Raise(info, title);
  });
  return row;
}

// Rebuilds the list from the active objectives. The old rows all go to the pool first, so an
// objective may come back in a different row; its id links it to its former drawn position.
void EventQuestRow::RebuildObjectiveRows() {
  std::map<std::u16string, float> oldPositions;
  for (const engine::Handle<EventObjectiveRow>& h : objectiveRows) {
    EventObjectiveRow* row = h.get();
    if (!row) continue;
    if (row->objData) oldPositions.emplace(row->objData->id, row->f_posY);
    objectiveRowPool.push_back(h);
  }
  objectiveRows.clear();
  if (eventController) {
    int32_t newCount = 0;
    // The first seven rows belong to the title, buttons and clock, matching the 7 in HeightFor.
    // Objectives of height 5 and 6 are placed at rows 7 and 13.
    int y = 7;
    const auto& active = eventController->objectives.activeObjectives;
    for (size_t i = 0; i < active.size(); ++i) {
      EventObjectiveBase* objective = active[i];
      if (!objective) continue;
      EventObjectiveRow* row = MakeObjectiveRow();
      if (!row) break;
      row->Setup(objective);
      row->PositionY = y;
      y += row->Height + 1;
      objectiveRows.emplace_back(row);
      const auto old = oldPositions.find(objective->id);
      if (old != oldPositions.end()) {
        // A known objective starts from its former position and slides to its new place.
        row->f_posY = old->second;
      } else {
        // A new objective has no position to slide from: -1 makes it appear in place. Each one
        // waits a step longer than the one before, so they unfold in turn.
        row->f_posY = -1;
        ++newCount;
        row->Expand(EXPAND_DELAY_STEP * newCount);
      }
    }
  }
  RefreshRushTime();
}

void EventQuestRow::RefreshRushTime() {
  const EventController* registry = EventController::instance();
  if (registry && registry->IsRushTime()) {
    const std::array<FormatArg, 2> args{registry->GetRushTimeCurrentObjectiveCount(),
                                        EventObjectives::RUSH_TIME_MAX_OBJECTIVES};
    rushTimeLabel.SetValue(FormatTolerant(Te::xt(u"tid_event_rush_time"), args));
  } else {
    // DrawRunning leaves the line out when the label is empty.
    rushTimeLabel.Clear();
  }
}

void EventQuestRow::RefreshRestriction() {
  if (eventController && eventController->IsRestricted()) {
    restrictionText.SetText(eventController->GetRestrictionText());
  } else {
    restrictionText.SetText(std::u16string());
  }
}

// An empty path or an absent loader gives a null icon, for which HeightFor and Draw use their
// layouts without a picture.
void EventQuestRow::LoadIcon() {
  const std::u16string path =
      eventController && eventController->data ? eventController->data->iconPath : std::u16string();
  IconLoader* loader = IconLoader::Singleton();
  icon = engine::Handle<AsciiSprite>(path.empty() || !loader ? nullptr : loader->GetSharedIcon(engine::Utf16ToUtf8(path)));
}

void EventQuestRow::LoadingLabelStep() {
  // Adds a dot at tics 10, 20 and 30 and starts over at 40. The space put in front for each dot
  // keeps the words in place when the line is centred.
  if (elapsedLoadingLabelTics % 40 == 0) {
    loadingTitle_ = Te::xt(u"tid_event_loading");
  } else if (elapsedLoadingLabelTics % 10 == 0) {
    loadingTitle_ = u" " + loadingTitle_ + u".";
  }
  questName.SetValue(loadingTitle_);
  ++elapsedLoadingLabelTics;
}

// ---- States.

int EventQuestRow::HeightFor(RowState state) {
  switch (state) {
    case RowState::Loading:
      return 5;
    case RowState::OpenWaiting: {
      description.UpdateContents();
      // A start button of 3 rows, 4 lines of text and an icon of 5 rows give 3 + 4 + 5 + 7 = 19.
      const int start = startButton ? startButton->Height : 0;
      return start + description.lineCount() + (icon ? IconHeight(icon.get()) + 7 : 6);
    }
    case RowState::Started:
    case RowState::ClaimingPoints:
    case RowState::RefillingObjectives: {
      // Each row takes its height and a gap. Two rows of 5 and 6 give 7 + 6 + 7 = 20. A single row
      // of 5 gives 13, plus 3 for the waiting-time line that DrawRunning puts beneath it.
      int h = 7;
      for (const engine::Handle<EventObjectiveRow>& row : objectiveRows) h += row ? row->Height + 1 : 0;
      if (objectiveRows.size() == 1) h += 3;
      return h;
    }
    case RowState::OutOfObjectives:
      return 15;
    case RowState::Epilogue:
    case RowState::Ended:
      return (endButton ? endButton->Height : 0) + (icon ? IconHeight(icon.get()) + 6 : 5);
    default:
      return initialHeight;
  }
}

bool EventQuestRow::IsRunningState() const {
  return currentRowState == RowState::Started || currentRowState == RowState::ClaimingPoints ||
         currentRowState == RowState::RefillingObjectives || currentRowState == RowState::OutOfObjectives;
}

// Applies what the state needs before it becomes current. The texts and icon come first because
// the height at the end is measured from them; the tic count restarts so that timed steps count
// from here.
void EventQuestRow::SetRowState(RowState state) {
  const EventData* record = eventController && eventController->data ? eventController->data.get() : nullptr;
  const std::u16string name = record ? Te::xt(record->name) : std::u16string();
  if (state == RowState::Loading) {
    elapsedLoadingLabelTics = 0;
    LoadingLabelStep();
  } else if (state == RowState::Closed || state == RowState::OpenWaiting) {
    questName.SetValue(u"\u25B6 " + name + u" \u25C0");
    isLongTitle = false;
    if (state == RowState::OpenWaiting) description.SetText(record ? Te::xt(record->description) : std::u16string());
  } else {
    questName.SetValue(name);
    // A long title makes DrawRunning move the buttons one column outwards on each side.
    isLongTitle = static_cast<int32_t>(name.size()) > LONG_TITLE;
  }
  if (state == RowState::Closed || state == RowState::OpenWaiting || state == RowState::Epilogue ||
      state == RowState::Ended) {
    LoadIcon();
  }
  if (state == RowState::OpenWaiting) RefreshRestriction();
  if (DialogButton* end = endButton.get()) {
    if (state == RowState::Epilogue) {
      end->label.SetValue(Te::xt(u"tid_quest_button_complete"));
      end->label.color = ColorConstants::white;
    } else if (state == RowState::Ended) {
      end->label.SetValue(Te::xt(u"tid_quest_claim_reward"));
      end->label.color = ColorConstants::rewardGreen;
    }
  }
  if ((state == RowState::Started || state == RowState::Epilogue || state == RowState::Ended) && onFocused) {
    onFocused();
  }
  // Read again at each state change, so a name set in the meantime enables the button at the next
  // one.
  if (DialogButton* board = leaderboardButton.get()) board->SetDisabledState(!HeroSettings::isNameSet());
  if ((state == RowState::Epilogue || state == RowState::Ended) && eventController) eventController->TryDeactivated();
  if (state == RowState::ClaimingPoints) {
    // The step enters the state itself, or goes back to Started when nothing is left to claim.
    StartClaimStep();
    return;
  }
  currentRowState = state;
  elapsedRowStateTics = 0;
  targetHeight = HeightFor(state);
}

// Handles one completed objective per call. UpdateTic asks for ClaimingPoints again after each
// step, until no claimable row is left and the row returns to Started.
void EventQuestRow::StartClaimStep() {
  EventObjectiveRow* claimable = nullptr;
  for (const engine::Handle<EventObjectiveRow>& h : objectiveRows) {
    EventObjectiveRow* row = h.get();
    if (row && row->IsClaimEnabled() && !row->IsCollapsing() && !row->IsHidden()) {
      claimable = row;
      break;
    }
  }
  if (!claimable) {
    SetRowState(RowState::Started);
    return;
  }
  // Folding also marks the row as dealt with, since the search above skips rows that are
  // collapsing or hidden.
  claimable->Collapse();
  const int32_t points = std::max(1, claimable->objData ? claimable->objData->rewardPoints : 1);
  const std::array<FormatArg, 1> args{points};
  const std::u16string text = points == 1 ? Te::xt(u"tid_event_points_single")
                                          : FormatTolerant(Te::xt(u"tid_event_points_bonus"), args);
  const DialogButton* claim = claimable->claimButton.get();
  const DialogButton* treasure = treasureButton.get();
  // The flight starts and ends at the places where the two buttons were last drawn; a missing
  // button gives 0.
  const float sx = static_cast<float>(claim ? claim->lastDrawnX() - 4 : 0);
  const float sy = static_cast<float>(claim ? claim->lastDrawnY() + 1 : 0);
  const float ex = static_cast<float>(treasure ? treasure->lastDrawnX() + treasure->Width / 2 : 0);
  const float ey = static_cast<float>(treasure ? treasure->lastDrawnY() + treasure->Height / 2 : 0);
  // Set before the points are sent, because without flyups ClaimArrived runs at once and reads
  // currentRowState.
  currentRowState = RowState::ClaimingPoints;
  elapsedRowStateTics = 0;
  targetHeight = HeightFor(RowState::ClaimingPoints);
  AnimatedResourceFlyup* flyups = AnimatedResourceFlyup::singleton();
  if (!flyups) {
    ClaimArrived(points);
    return;
  }
  ++flying_;
  // The flight can last longer than the row, so the callback holds a handle and does nothing when
  // the row is gone.
  engine::Handle<EventQuestRow> self(this);
  flyups->Show(text, engine::Color(0, 1, 1, 1), sx, sy, ex, ey, flyUpVelX, flyUpVelY, [self, points] {
    if (EventQuestRow* row = self.get()) {
      // Counted down before ClaimArrived, which reads 0 as no other portion being under way.
      row->flying_ = std::max(0, row->flying_ - 1);
      row->ClaimArrived(points);
    }
  });
}

void EventQuestRow::HandleClaimObjective() {
  // Only Started accepts a claim, so a further press during the steps cannot begin a second one.
  if (currentRowState != RowState::Started || !eventController) return;
  const int32_t before = eventController->rewards.rewardPoints;
  // The controller books all completed objectives in one go. The difference in points is what the
  // label still has to catch up on: 8 before and 11 after leave 3 to hand out.
  eventController->ClaimCompletedObjectives();
  const int32_t after = eventController->rewards.rewardPoints;
  // Decided from the points before the claim: the rewards open afterwards only if the maximum had
  // not been reached by then.
  showRewardsScreenAfterClaim = before < eventController->rewards.maxRewardPoints();
  rewardPointsClaiming = after - before;
  SetRowState(RowState::ClaimingPoints);
}

// Books one landed portion on the label. With 3 to hand out and rewards of 1 and 2, the first
// arrival leaves 2, and the second meets 2 <= 2, counts as the last and brings the rest to 0.
void EventQuestRow::ClaimArrived(int32_t points) {
  // The last portion takes what is left, so a claim always settles.
  const bool last = rewardPointsClaiming <= points || (flying_ == 0 && currentRowState != RowState::ClaimingPoints);
  const int32_t portion = last ? std::max(0, rewardPointsClaiming) : points;
  lastRewardPointsValue += portion;
  const int32_t max = eventController ? eventController->rewards.maxRewardPoints() : 30;
  rewardPointsLabel.SetValue(Digits(lastRewardPointsValue) + u"/" + Digits(max));
  // A strong green that DrawRunning fades back to white over the next frames.
  rewardPointsColor = engine::Color(0, 2, 0, 2);
  rewardPointsClaiming -= portion;
  if (last && showRewardsScreenAfterClaim) {
    FireShowRewards();
  } else if (eventController && eventController->rewards.rewardPoints > max && portion > 0) {
    // Past the maximum each portion pays its own points in ki.
    AnimatedResourceFlyup* flyups = AnimatedResourceFlyup::singleton();
    const AsciiRenderProcedural* grid = MainGrid(nullptr);
    const DialogButton* treasure = treasureButton.get();
    const float sx = static_cast<float>(treasure ? treasure->lastDrawnX() + treasure->Width / 2 + 2 : 0);
    const float sy = static_cast<float>(treasure ? treasure->lastDrawnY() + treasure->Height / 2 : 0);
    // Runs when the flight lands. It captures only the number, so the payment does not depend on
    // this row still being there.
    const auto pay = [portion] { InventoryResources::singleton().AddResourceOfType(Data::Resource::Xi, portion); };
    if (flyups) {
      // Without a grid to measure, a width of 46 is assumed; the flight ends three columns short
      // of the right edge on row 0.
      flyups->Show(u"+@" + Digits(portion), ColorConstants::white, sx, sy,
                   static_cast<float>((grid ? grid->width : 46) - 3), 0, 0, 1, pay);
    } else {
      pay();
    }
  }
  if (rewardPointsClaiming <= 0) {
    rewardPointsClaiming = 0;
    // The countdown runs only in Started, so the content is not rebuilt while further rows are
    // still being claimed.
    updateContentPending = CONTENT_UPDATE_DELAY;
  }
}

// ---- Presses.

void EventQuestRow::Close() {
  if (currentRowState == RowState::OpenWaiting) SetRowState(RowState::Closed);
}

void EventQuestRow::HandleRowPressed() {
  if (currentRowState == RowState::Closed) {
    SetRowState(RowState::OpenWaiting);
  } else if (currentRowState == RowState::OpenWaiting) {
    SetRowState(RowState::Closed);
  }
}

void EventQuestRow::HandleStartPressed() {
  // The restriction is tested here too, although UpdateTic and Draw already leave the button out
  // while it holds.
  if (currentRowState != RowState::OpenWaiting || !eventController || eventController->IsRestricted()) return;
  eventController->StartEvent();
  // The event's start may bring new objectives, so the rows are rebuilt before SetRowState sums up
  // their heights.
  RebuildObjectiveRows();
  RefreshPointsLabel();
  SetRowState(RowState::Started);
  OnStartPressed.Raise(eventController);
}

void EventQuestRow::HandleEndPressed() {
  if (!eventController) return;
  if (currentRowState == RowState::Epilogue) {
    // The epilogue is requested once. UpdateTic then waits for it and moves on to Ended, where the
    // next press collects the rewards.
    if (isShowingEpilogue) return;
    isShowingEpilogue = true;
    eventController->ShowEpilogue();
    return;
  }
  eventController->CollectRewardsAndEnd();
  if (onCollected) onCollected();
}

void EventQuestRow::FireShowRewards() {
  // Does nothing without reward data or without a listener.
  if (!eventController || !eventController->rewards.data || OnShowRewards.Count() == 0) return;
  OnShowRewards.Raise(*eventController->rewards.data, endDate);
}

// ---- The tic.

void EventQuestRow::HeightStep() {
  if (targetHeight == Height) return;
  Height += targetHeight > Height ? 1 : -1;
  if (ScrollContainer* c = scrollContainer.get()) c->UpdateForHeightChange();
  if (Height == targetHeight && onHeightSettled) onHeightSettled();
}

// Draw asks for this each frame, but the text is formatted anew only when half a second has
// passed, when it is empty or when forced.
void EventQuestRow::UpdateOutOfObjectivesLine(bool force) {
  const double now = engine::Clock::Get().RealtimeSinceStartup();
  if (!force && !outOfObjectivesLine2.Value().empty() && now < outOfObjectivesNextLabelUpdateTime) return;
  outOfObjectivesNextLabelUpdateTime = static_cast<float>(now + 0.5);
  const std::array<FormatArg, 1> args{Utils::FormatTimeCasual(DateWrapper::GetSecondsUtilMidnight(), true)};
  outOfObjectivesLine2.SetValue(FormatTolerant(Te::xt(u"tid_event_out_of_objs_2"), args));
}

void EventQuestRow::UpdateTic() {
  ++elapsedRowStateTics;
  // Only a closed or open row reacts as a button. In the other states its own presses stay off and
  // just the child buttons work.
  if (currentRowState == RowState::Closed || currentRowState == RowState::OpenWaiting) DialogButton::UpdateTic();
  HeightStep();
  const auto tickButtons = [this] {
    if (DialogButton* b = treasureButton.get()) b->UpdateTic();
    if (DialogButton* b = leaderboardButton.get(); b && !b->isDisabledState()) b->UpdateTic();
  };
  const auto tickRows = [this] {
    for (size_t i = 0; i < objectiveRows.size(); ++i) {
      if (EventObjectiveRow* row = objectiveRows[i].get()) row->UpdateTic();
    }
  };
  switch (currentRowState) {
    case RowState::Loading:
      if (eventController && eventController->isReady) {
        FullSetup();
      } else {
        LoadingLabelStep();
      }
      break;
    case RowState::OpenWaiting:
      if (DialogButton* b = startButton.get(); b && !(eventController && eventController->IsRestricted())) {
        b->UpdateTic();
      }
      if (elapsedRowStateTics % RESTRICTION_TICS == 0) RefreshRestriction();
      break;
    case RowState::Started:
      tickButtons();
      tickRows();
      if (++refillObjectivesTimer >= REFILL_TICS) {
        refillObjectivesTimer = 0;
        // Looks for free places at fixed intervals instead of on each tic. The state stays
        // Started, so SetRowState does not run and the new height has to be set by hand.
        if (eventController && !eventController->objectives.IsFull()) {
          eventController->objectives.FillObjectives();
          if (!eventController->objectives.activeObjectives.empty()) {
            RebuildObjectiveRows();
            targetHeight = HeightFor(RowState::Started);
          }
        }
      }
      // The first test stops the count at zero, so UpdateContent runs once per claim. The break
      // follows because it may have changed the state, and the clock test below belongs to
      // Started.
      if (updateContentPending > 0 && --updateContentPending == 0) {
        UpdateContent();
        break;
      }
      if (CountdownClockUI* c = clock.get()) {
        c->UpdateTic();
        if (c->hasExpired()) EnterEndState();
      }
      break;
    case RowState::ClaimingPoints:
      tickRows();
      // Each step resets the tic count, so the next objective follows after CLAIM_STEP_TICS. The
      // clock is not looked at here, so an event that expires during a claim ends only after the
      // steps are through.
      if (elapsedRowStateTics == CLAIM_STEP_TICS) SetRowState(RowState::ClaimingPoints);
      break;
    case RowState::OutOfObjectives:
      tickButtons();
      if (CountdownClockUI* c = clock.get()) {
        c->UpdateTic();
        if (c->hasExpired()) {
          EnterEndState();
          break;
        }
      }
      // New objectives are sought only after a change of day, and the row returns to Started only
      // if some were found.
      if (eventController && eventController->objectives.HasDayChanged()) {
        eventController->objectives.FillObjectives();
        if (!eventController->objectives.activeObjectives.empty()) {
          RebuildObjectiveRows();
          SetRowState(RowState::Started);
        }
      }
      break;
    case RowState::Epilogue:
      if (isShowingEpilogue) {
        // The delay counts down only on tics when the epilogue is ready. A delay of 3 enters Ended
        // on the third such tic; it must start at 1 or more to meet the test.
        if (eventController && eventController->IsEpilogueReady() && epilogueDelayUI-- == 1) {
          SetRowState(RowState::Ended);
        }
      } else if (DialogButton* b = endButton.get()) {
        b->UpdateTic();
      }
      break;
    case RowState::Ended:
      if (DialogButton* b = endButton.get()) b->UpdateTic();
      break;
    default:
      break;
  }
}

// ---- Drawing.

void EventQuestRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  const int cx = x + Width / 2;
  if (currentRowState == RowState::Loading) {
    // Returns before the clip is pushed, so nothing has to be popped.
    DrawCentred(questName, r, cx, y + 2);
    return;
  }
  AsciiRenderProcedural::Clip clip;
  // Cuts the contents off above the row's last line. While the height still grows, text and
  // buttons laid out for the full height do not run over the lower border.
  clip.bottom = std::max(0, r.height - (y + Height - 1));
  r.PushClip(clip, true);
  AsciiSprite* sprite = icon.get();
  switch (currentRowState) {
    case RowState::Closed:
      if (const ButtonSheen* sheen = mySheen.get()) sheen->Draw(r, x, y);
      newLabel.Draw(r, x, y);
      // The title is shared by all states and DrawCentred changes its alignment and position, so
      // the closed layout sets both again.
      questName.alignment = AsciiString::Alignment::Left;
      questName.PositionX = 0;
      questName.PositionY = -1;
      questName.Draw(r, cx - 7, y + 3);
      closedSubtitle.Draw(r, cx - 7, y + 3);
      if (sprite) sprite->Draw(r, x + iconClosedX + sprite->pivotX, y + 3 - sprite->height / 2 + sprite->pivotY);
      break;
    case RowState::OpenWaiting: {
      DrawCentred(questName, r, cx, y + 2);
      int descTop = 4;
      if (sprite) {
        sprite->Draw(r, cx - sprite->width / 2 + sprite->pivotX, y + 4 + sprite->pivotY);
        descTop = sprite->height + 5;
      }
      description.Draw(r, x, y + descTop);
      // An icon of 5 rows puts the text at 10; with 4 lines the button stands at 15. A button of 3
      // rows then ends at 17, just above the border of a row 19 high.
      const int below = descTop + description.lineCount() + 1;
      if (eventController && eventController->IsRestricted()) {
        restrictionText.Draw(r, x, y + below);
      } else if (DialogButton* b = startButton.get()) {
        // Set on each draw, since the button's place depends on the icon and the number of text
        // lines.
        b->PositionY = below;
        b->Draw(r, x, y);
      }
      break;
    }
    case RowState::Epilogue:
    case RowState::Ended: {
      DrawCentred(questName, r, cx, y + 2);
      DrawCentred(completeLabel, r, cx, y + 3);
      int below = 4;
      if (sprite) {
        sprite->Draw(r, cx - sprite->width / 2 + sprite->pivotX, y + 5 + sprite->pivotY);
        below = 5 + sprite->height;
      }
      if (currentRowState == RowState::Epilogue && isShowingEpilogue) {
        // Takes the end button's place while the epilogue is awaited, when that button gets no
        // tics.
        if (AsciiSprite* loading = loadingIcon.get()) loading->Draw(r, cx, y + below + 1);
      } else if (DialogButton* b = endButton.get()) {
        b->PositionY = below;
        b->Draw(r, x, y);
      }
      break;
    }
    default:
      if (IsRunningState()) DrawRunning(r, x, y);
      break;
  }
  r.PopClip();
}

void EventQuestRow::DrawRunning(AsciiRenderProcedural& r, int x, int y) {
  const int cx = x + Width / 2;
  // Each frame covers a share of the way back to white, about a tenth at 60 frames a second. The
  // cap of 1 prevents overshooting after a long frame.
  const float t = std::min(1.0f, 6 * Utils::deltaTime());
  rewardPointsColor.r += (1 - rewardPointsColor.r) * t;
  rewardPointsColor.g += (1 - rewardPointsColor.g) * t;
  rewardPointsColor.b += (1 - rewardPointsColor.b) * t;
  rewardPointsColor.a += (1 - rewardPointsColor.a) * t;
  const int shift = isLongTitle ? 1 : 0;
  if (DialogButton* b = treasureButton.get()) {
    const int bx = x - shift;
    b->Draw(r, bx, y);
    if (EnchantBonusEventRewardSprite* t2 = treasureIcon.get()) t2->Draw(r, bx + b->PositionX + 5, y + b->PositionY + 1);
    rewardPointsLabel.color = rewardPointsColor;
    // Centred on the button's top edge; an even length leans one column right.
    const int col = rewardPointsLabel.Length() % 2 == 1 ? 0 : 1;
    rewardPointsLabel.Draw(r, bx + b->PositionX + col, y + b->PositionY);
  }
  if (DialogButton* b = leaderboardButton.get()) {
    b->Draw(r, x + shift, y);
    // Drawn after the button, at its position, so it lies on top while the button is disabled.
    if (AsciiSprite* d = disabledButtonSprite.get(); d && b->isDisabledState()) {
      d->Draw(r, x + shift + b->PositionX, y + b->PositionY);
    }
  }
  DrawCentred(questName, r, cx, y + 2);
  if (CountdownClockUI* c = clock.get()) c->Draw(r, x, y);
  if (!rushTimeLabel.Value().empty()) DrawCentred(rushTimeLabel, r, cx, y + 5);
  if (currentRowState == RowState::OutOfObjectives) {
    // Refreshed before drawing, as no tic updates this line.
    UpdateOutOfObjectivesLine(false);
    DrawCentred(outOfObjectivesSeparator, r, cx, y + 7);
    DrawCentred(outOfObjectivesSeparator, r, cx, y + 12);
    DrawCentred(outOfObjectivesLine1, r, cx, y + 9);
    DrawCentred(outOfObjectivesLine2, r, cx, y + 10);
    return;
  }
  int bottom = 7;
  for (const engine::Handle<EventObjectiveRow>& h : objectiveRows) {
    EventObjectiveRow* row = h.get();
    if (!row) continue;
    row->Draw(r, x, y);
    // Uses the row's resting place, not its sliding one, so the line below does not move along. A
    // single row of height 5 at 7 gives 12, and the line stands at 13, within the 16 rows that
    // HeightFor allows.
    bottom = row->PositionY + row->Height;
  }
  if (objectiveRows.size() == 1) {
    UpdateOutOfObjectivesLine(false);
    DrawCentred(outOfObjectivesLine2, r, cx, y + bottom + 1);
  }
}

}  // namespace glyphrun
