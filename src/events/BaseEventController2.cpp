// The common road of every event: set-up, parts, start, claims, collection and the save.
#include "events/BaseEventController2.h"

#include <algorithm>

#include "content/quests/CustomQuestsController.h"
#include "engine/Assets.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/EventSchedules.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/ColorConstants.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuestInstance.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/TreasureFactory.h"
#include "services/leaderboards/LeaderboardController.h"

namespace glyphrun {

namespace {

// The lost count above which a returned lost item becomes the "lost" treasure instead.
constexpr int32_t MAX_LOST_COUNT = 32;

// False also while there is no registry. The getters below then answer from the stored preferences
// instead of from this object's fields.
bool ProgressLoaded() {
  const EventController* registry = EventController::instance();
  return registry != nullptr && registry->IsProgressLoaded();
}

std::string Key(const std::u16string& key) {
  return engine::Utf16ToUtf8(key);
}

std::string Id(const BaseEventController2& c) {
  return engine::Utf16ToUtf8(c.GetEventId());
}

}  // namespace

// The list of bare controller pointers is emptied before the reset callbacks run, so it holds no
// stale pointer whatever they release.
void BaseEventController2::DestroyAll() {
  made_.clear();
  for (auto& reset : resets_) reset();
  resets_.clear();
}

void BaseEventController2::Construct() {
  // A value that no part has, so the first UpdateForPartChanged always starts a part. Being
  // negative, it also keeps that call from ending one.
  lastPart = -99999;
  objectives.maxDailyObjectives = GetMaxDailyObjectives();
  objectives.eventId = GetEventId();
  InitObjectives();
  made_.push_back(this);
  ConstructorBody();
  if (EventController* registry = EventController::instance()) {
    // The record may arrive later than this call. A missing record leaves the controller not
    // ready, and a second answer is ignored. The data is stored first because both Init calls read
    // it; isReady comes last and is set even if the reward track could not be loaded.
    registry->FindEventAsync(GetEventId(), [this](const std::shared_ptr<EventData>& record) {
      if (isReady || !record) return;
      data = record;
      InitRewards();
      InitQuestRequirement();
      isReady = true;
    });
  }
}

EventObjectiveBase& BaseEventController2::AddObjective(std::unique_ptr<EventObjectiveBase> objective) {
  return objectives.Add(std::move(objective));
}

// Each failure is logged and leaves rewards.data as it was. ClaimCompletedObjectives checks that
// pointer before it treats the track as full.
void BaseEventController2::InitRewards() {
  if (!data || data->rewardsPath.empty()) {
    Utils::LogError(u"Missing reward data file for event " + GetEventId());
    return;
  }
  const std::optional<std::string> text = engine::Assets::LoadText(engine::Utf16ToUtf8(data->rewardsPath));
  if (!text) {
    Utils::LogError(u"Could not load the reward track " + data->rewardsPath + u" of event " + GetEventId());
    return;
  }
  try {
    rewards.data = Data::EventRewardCollection::FromString(engine::Utf8ToUtf16(*text));
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable reward track " + data->rewardsPath + u" of event " + GetEventId());
  }
}

void BaseEventController2::InitQuestRequirement() {
  if (!data || data->unlockEpicQuest.empty()) return;
  CustomQuestsController* board = CustomQuestsController::singleton();
  if (board == nullptr) return;
  // The subscription is kept in questCompleted_, so a second call doesn't subscribe twice.
  if (!questCompleted_) {
    questCompleted_ =
        board->OnQuestCompleted.Subscribe([this](const CustomQuestsController::InstancePtr& quest) {
          if (quest && quest->customQuestId) HandleQuestCompleted(*quest->customQuestId);
        });
  }
  // Covers a quest finished before the subscription existed, for which no notice would come any
  // more.
  if (part() == 0 && board->IsEpicCompleted(data->unlockEpicQuest)) SetPart(1);
}

void BaseEventController2::HandleQuestCompleted(std::u16string_view customQuestId) {
  // Only an event still at part 0 reacts, so finishing the quest again can't throw a running event
  // back to part 1.
  if (part() != 0 || !data) return;
  if (customQuestId == data->unlockEpicQuest) {
    SetPart(1);
    EventHooks::MarkQuestBoardDirty();
  }
}

// ---- Parts and the preference mirror

int32_t BaseEventController2::part() {
  auto& prefs = engine::PreferenceStore::Instance();
  // Until progress is loaded, the preference holds the last known part and _part may not be
  // restored yet. Afterwards _part leads, and each read refreshes the preference.
  if (!ProgressLoaded()) return prefs.GetInt(Key(GetPartKey()), 0);
  prefs.SetInt(Key(GetPartKey()), _part);
  return _part;
}

// The parts run from 0 (not unlocked) through 1 (unlocked), 2 (started) and 3 (reward track full)
// to 4 (collected). Field and preference are both written before the update, because it reads
// through part(), which may answer from either.
void BaseEventController2::SetPart(int32_t value) {
  _part = value;
  engine::PreferenceStore::Instance().SetInt(Key(GetPartKey()), value);
  UpdateForPartChanged();
}

// Works like part(), but the leading value is computed from the reward track, so after loading a
// read replaces whatever SetRewardBonus wrote. rewardLevel follows the same pattern.
int32_t BaseEventController2::rewardBonus() {
  auto& prefs = engine::PreferenceStore::Instance();
  if (!ProgressLoaded()) return prefs.GetInt(Key(GetRewardBonusKey()), 0);
  const int32_t value = rewards.treasureRarityBonus();
  prefs.SetInt(Key(GetRewardBonusKey()), value);
  return value;
}

void BaseEventController2::SetRewardBonus(int32_t value) {
  engine::PreferenceStore::Instance().SetInt(Key(GetRewardBonusKey()), value);
}

int32_t BaseEventController2::rewardLevel() {
  auto& prefs = engine::PreferenceStore::Instance();
  if (!ProgressLoaded()) return prefs.GetInt(Key(GetRewardLevelKey()), 0);
  const int32_t value = rewards.treasureStarLevel();
  prefs.SetInt(Key(GetRewardLevelKey()), value);
  return value;
}

void BaseEventController2::SetRewardLevel(int32_t value) {
  engine::PreferenceStore::Instance().SetInt(Key(GetRewardLevelKey()), value);
}

// Ends the old part before it starts the new one, and does nothing if the part is unchanged. Parts
// in between are not visited: a jump from 1 to 3 ends 1 and starts 3, with no call for 2.
void BaseEventController2::UpdateForPartChanged() {
  const int32_t now = part();
  if (now == lastPart) return;
  if (lastPart >= 0) HandlePartEnded(lastPart);
  HandlePartStarted(now);
  lastPart = now;
  EventHooks::Trace("event " + Id(*this) + ": part " + std::to_string(now));
}

// ---- Answers

bool BaseEventController2::HasEventStarted() {
  const int32_t p = part();
  return p == 2 || p == 3;
}

// Without schedules the event counts as ended.
bool BaseEventController2::HasEventEnded() const {
  const EventSchedules* schedules = EventSchedules::instance();
  return schedules == nullptr || !schedules->IsEventActive(GetEventId());
}

// Holds only at part 2 or 3 once the schedule is no longer active; at part 4 it is false, which
// blocks a second collection.
bool BaseEventController2::CanBeCollected() {
  return HasEventStarted() && HasEventEnded();
}

bool BaseEventController2::HasCollectedRewards() {
  return part() > 3;
}

bool BaseEventController2::HasMaxRewards() {
  return part() == 3 || rewards.rewardPoints >= rewards.maxRewardPoints();
}

bool BaseEventController2::HasObjectivesToClaim() const {
  return std::any_of(objectives.activeObjectives.begin(), objectives.activeObjectives.end(),
                     [](const EventObjectiveBase* o) { return o->IsComplete(); });
}

// At part 0 an event shows if it needs no unlocking quest, or while that quest is on cooldown.
// Without its data it stays hidden.
bool BaseEventController2::IsVisibleInQuestScreen() {
  if (part() >= 1) return true;
  if (!data) return false;
  if (data->unlockEpicQuest.empty()) return true;
  const CustomQuestsController* board = CustomQuestsController::singleton();
  return board != nullptr && board->IsOnCooldown(data->unlockEpicQuest);
}

// ---- The player's road

void BaseEventController2::StartEvent() {
  // Stops only parts 2 and 3, so an event whose rewards were collected can be started again.
  if (HasEventStarted()) return;
  SetPart(2);
  objectives.StartEvent();
  engine::DateTime start = DateWrapper::Now();
  // Started in the first two days of January, the event counts for the year before.
  if (start.DayOfYear() <= 2) start = start.AddDays(-3);
  // CollectRewardsAndEnd takes the year from this date. Going back three days is enough: 2 January
  // becomes 30 December.
  rewards.eventStartDate = start;
  if (ILeaderboardService* boards = LeaderboardController::singleton) boards->UserCreateEventLeaderboard(GetEventId());
  HandleEventStartedByUser();
  TryActivated();
}

void BaseEventController2::TryActivated() {
  if (isActivated) return;
  // The flag changes before the hook runs, so a nested call from Activated returns at once.
  // TryDeactivated does the same, which keeps the two hooks strictly alternating.
  isActivated = true;
  Activated();
  EventHooks::Trace("event " + Id(*this) + ": activated");
}

void BaseEventController2::TryDeactivated() {
  if (!isActivated) return;
  isActivated = false;
  Deactivated();
  EventHooks::Trace("event " + Id(*this) + ": deactivated");
}

void BaseEventController2::ClaimCompletedObjectives() {
  int32_t sum = 0;
  auto& active = objectives.activeObjectives;
  // Goes from the end because CompleteObjective may change the list; the bounds are checked again
  // in case it shrank by more than one.
  for (int32_t i = static_cast<int32_t>(active.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int32_t>(active.size())) continue;
    EventObjectiveBase* objective = active[static_cast<size_t>(i)];
    if (!objective->IsComplete()) continue;
    // Points and id are copied first, as the objective may be gone once it is completed.
    const int32_t points = objective->rewardPoints;
    const std::u16string id = objective->id;
    objectives.CompleteObjective(id);
    // Every completed objective is worth at least one point: rewards of 0, 3 and 5 add up to 9.
    sum += std::max(1, points);
  }
  rewards.AddRewardPoints(sum);
  SetRewardBonus(rewards.treasureRarityBonus());
  SetRewardLevel(rewards.treasureStarLevel());
  // Without a loaded track the maximum says nothing, so part 3 also needs rewards.data. The save
  // comes after this step and so includes the new part.
  if (rewards.rewardPoints >= rewards.maxRewardPoints() && rewards.data) SetPart(3);
  EventHooks::TryToSaveProgress();
  if (CustomQuestsController* board = CustomQuestsController::singleton()) board->UpdateBadge();
  const int32_t points = rewards.rewardPoints;
  if (ILeaderboardService* boards = LeaderboardController::singleton) {
    boards->SubmitEventScoreUpdate(data ? data->id : GetEventId(), points + objectives.GetBonusCompletionPoints(points));
  }
  EventHooks::Trace("event " + Id(*this) + ": claimed " + std::to_string(sum) + ", " +
                    std::to_string(points) + "/" + std::to_string(rewards.maxRewardPoints()));
}

void BaseEventController2::CollectRewardsAndEnd() {
  // Only an ended event still running pays: after a collection the track is reset (its start
  // dated now), and a second press would pay again for a later year.
  if (!CanBeCollected()) {
    EventHooks::Trace("event " + Id(*this) + ": nothing collected");
    return;
  }
  // Leaving parts 2 and 3 first makes CanBeCollected false for any call that arrives while the
  // rewards are handed out.
  SetPart(4);
  objectives.ClearProgress();
  const std::u16string id = GetEventId();
  // Read before rewards.ClearProgress below resets the start date.
  const int32_t year = rewards.eventStartDate.Year();
  EventController* registry = EventController::instance();
  const bool bonus = registry != nullptr && registry->HasBonusCollect(id, year);
  std::vector<Item*> items;
  // An event pays once for each year unless a bonus collection is open. The year is marked before
  // the items are made; without a registry nothing is paid and the message is shown.
  if (registry != nullptr && (bonus || !registry->HasCompletedYear(id, year))) {
    registry->SetCompletedYear(id, year);
    items = rewards.CollectRewards(true, bonus);
  } else {
    ActionMessageLine::SetMessage(Te::xt(u"tid_event_re_claim"), ColorConstants::yellow, 8.0f);
  }
  Inventory* inventory = Inventory::instance();
  for (Item* item : items) {
    const int32_t count = item->count;
    Item* shown = item;
    if (inventory != nullptr) {
      Item* held = inventory->AddItem(item, count, true);
      // With the limit of 32, a count of 33 drops back to 32 and the player gets the "lost"
      // treasure instead. If that can't be made, the original item is still the one shown.
      if (held != nullptr && held->isLost && held->lostCount > MAX_LOST_COUNT) {
        --held->lostCount;
        TreasureFactory* factory = TreasureFactory::instance();
        if (TreasureItem* lost =
                factory ? factory->MakeTreasureItem(u"mushroom_shop", u"lost", {}, std::nullopt) : nullptr) {
          inventory->AddItem(lost, 1, true);
          shown = lost;
        }
      } else if (held != nullptr) {
        shown = held;
      }
    }
    if (EventHooks::scheduleItemFound) EventHooks::scheduleItemFound(shown, count);
  }
  EventHooks::Trace(items.empty()
                        ? "event " + Id(*this) + ": nothing collected"
                        : "event " + Id(*this) + ": collected " + std::to_string(items.size()) + " items");
  // Cleared only after the items were handed out, and before the save, so part 4 and the empty
  // track are stored together.
  rewards.ClearProgress();
  EventHooks::TryToSaveProgress();
  EventHooks::MarkQuestBoardDirty();
}

// ---- Progress

void BaseEventController2::ClearProgress() {
  // Goes through SetPart, so the handlers for the old part's end and for part 0 run before
  // objectives and rewards are emptied.
  SetPart(0);
  SetRewardBonus(0);
  SetRewardLevel(0);
  objectives.ClearProgress();
  rewards.ClearProgress();
  if (isActivated) {
    isActivated = false;
    Deactivated();
    EventHooks::Trace("event " + Id(*this) + ": deactivated");
  }
}

std::u16string BaseEventController2::Serialize() {
  SlimJson::BeginSerialization();
  const int32_t p = part();
  // Part 0 is left out, and Parse falls back to 0 when the property is missing.
  if (p != 0) SlimJson::AddProperty(u"p", p);
  SlimJson::AddProperty(u"objs", std::u16string_view(objectives.Serialize()));
  SlimJson::AddProperty(u"rwds", std::u16string_view(rewards.Serialize()));
  SerializeMore();
  return SlimJson::EndSerialization();
}

void BaseEventController2::Parse(const std::optional<std::u16string>& sjson) {
  const std::u16string text = sjson.value_or(u"");
  try {
    // Part and progress are read in separate steps, so an unreadable part doesn't cost the
    // objectives and rewards. If only the rewards fail, the objectives already read are kept.
    _part = SlimJson::ParseInt(text, u"p", 0);
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable part of event " + GetEventId());
    _part = 0;
  }
  std::optional<std::u16string> objs;
  std::optional<std::u16string> rwds;
  try {
    objs = SlimJson::Parse(text, u"objs");
    rwds = SlimJson::Parse(text, u"rwds");
  } catch (const std::exception&) {
    Utils::LogError(u"Unreadable progress of event " + GetEventId());
  }
  objectives.Parse(objs);
  rewards.Parse(rwds);
  // Runs after objectives and rewards are restored, so the part handlers see the loaded state.
  UpdateForPartChanged();
  // Activates an event that was running when it was saved and is still scheduled. _part is read
  // directly because part() answers from the preference until the registry reports progress as
  // loaded.
  if ((_part == 2 || _part == 3) && !HasEventEnded() && !isActivated) TryActivated();
  ParseMore(text);
}

}  // namespace glyphrun
