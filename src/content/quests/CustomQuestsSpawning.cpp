// How quests come onto the board and leave it: the starting quests, the day's basic quests with
// the location goal and the legend quest, the epic chain and its timer, completion, rewards,
// the tutorial steps and the tab's badge.
#include <algorithm>
#include <exception>

#include "services/platform/ABTesting.h"
#include "services/web/ReferralController.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "foundation/DateWrapper.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/records/CustomQuest.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/GameConfig.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

using Data::CustomQuest;
using Step = CustomQuestsController::FTUEStep;

namespace {

bool Holds(const std::vector<CustomQuestsController::DefPtr>& defs, std::u16string_view id) {
  return std::any_of(defs.begin(), defs.end(), [id](const auto& d) { return d && d->id && *d->id == id; });
}

bool IsScene(CustomQuest::Scene scene) {
  return CustomQuestsController::GetCurrentQuestScene() == static_cast<int32_t>(scene);
}

}  // namespace

void CustomQuestsController::TrySpawnQuests() {
  if (!HasQueststoneUnlocked()) return;
  // A counter of zero or the blank-board case starts the board over, whatever is still listed on
  // it.
  if (questCounter == 0 || EdgeCaseWhereQuestsAreBlank()) {
    for (const InstancePtr& quest : activeQuests) {
      // Each script object has to let go of what it holds while its instance is still listed, so
      // the drops come before the clear.
      if (quest && scripts_) scripts_->Drop(quest);
    }
    activeQuests.clear();
    UnlockStartingQuests();
  }
  // The epic timer needs three things at once: a pending flag, no definition still loading, and a
  // spawn date that has been reached.
  if (epicSpawnPending &&
      !std::any_of(questDefinitions.begin(), questDefinitions.end(),
                   [this](const DefPtr& d) { return IsQuestLoading(d); }) &&
      DateWrapper::Now() >= nextSpawnDate) {
    // The flag stays set when GenerateEpic finds no definition, so a later call tries again.
    if (GenerateEpic(nullptr)) epicSpawnPending = false;
  }
}

void CustomQuestsController::UnlockStartingQuests() {
  for (const std::u16string& id : startingQuests) {
    const DefPtr def = GetQuestDefinitionById(id);
    if (!def) {
      Utils::LogWarning(u"CustomQuestsController: no starting quest \"" + id + u"\"");
      continue;
    }
    // The loading list is filled before CreateQuest runs, because the script machine may report a
    // cached program as loaded at once. Only basic quests are created with the start flag; the
    // others are created without being started.
    questDefsLoading.push_back(def);
    (void)CreateQuest(def, def->IsBasic());
  }
}

bool CustomQuestsController::HasUnlockedFirstEpicForCurrentScene() const {
  const std::u16string_view first = FirstEpicId();
  const std::vector<DefPtr> unlocked = EpicQuestsUnlocked();
  return Holds(unlocked, first);
}

// Covers a player who should be on the first basic quest but has nothing on the board. The loading
// list is part of the test so that starting quests still being loaded do not pass for an empty
// board and get made a second time.
bool CustomQuestsController::EdgeCaseWhereQuestsAreBlank() const {
  return activeQuests.empty() && !HasUnlockedFirstEpicForCurrentScene() &&
         ftueStep == Step::CompleteFirstBasicQuest && questDefsLoading.empty();
}

// Unlike the blank-board test, this one ignores the active quests: from the first epic step
// onward, the first epic has to be unlocked or at least loading. ClaimReward uses it to bring the
// chain back.
bool CustomQuestsController::EdgeCaseWhereEpicQuestsFailToUnlock() const {
  return !HasUnlockedFirstEpicForCurrentScene() && ftueStep >= Step::CompleteFirstEpicQuest &&
         questDefsLoading.empty();
}

void CustomQuestsController::HandleScreenUpdateContents() {
  const engine::DateTime today = DateWrapper::Today();
  // The work below runs once per calendar day; further screen updates on the same day stop here.
  if (today <= lastBasicQuestDate) return;
  int32_t count = 0;
  for (const InstancePtr& quest : activeQuests) {
    if (quest && quest->def.get() && quest->IsBasic()) ++count;
  }
  int32_t toMake = 0;
  if (ABTesting::RefreshAllDailyQuests()) {
    // This variant fills every free place at once: with one basic quest left on the board, two are
    // made.
    toMake = std::max(0, MAX_CONCURRENT_BASIC_QUESTS - count);
  } else if (count < MAX_CONCURRENT_BASIC_QUESTS) {
    // Otherwise each day since the last refresh earns one quest, up to the free places. With an
    // empty board and a last date two days back, two are made; with one quest listed and five days
    // missed, the loop also stops at two.
    while (lastBasicQuestDate < today && count + toMake < MAX_CONCURRENT_BASIC_QUESTS) {
      lastBasicQuestDate = lastBasicQuestDate.AddDays(1);
      ++toMake;
    }
  }
  for (int32_t i = 0; i < toMake; ++i) GenerateRandomBasicQuest();
  // The date jumps to today even when the board was full or the loop stopped early, so unused days
  // are not saved up.
  lastBasicQuestDate = today;
}

// Picks by precedence: the legend quest replaces the location goal, and the weighted draw is used
// only when neither applies.
void CustomQuestsController::GenerateRandomBasicQuest() {
  DefPtr candidate;
  if (ABTesting::AddLocationCompletionDailyQuests()) {
    (void)GetNextLocationGoalId();
    // GetNextLocationGoalId was called for the star count it stores. A value of -1 means there is
    // no goal, and goals above five stars are not offered as a daily quest.
    if (nextLocationGoalStars >= 0 && nextLocationGoalStars <= 5 && !Holds(questDefsLoading, u"quest_3") &&
        !IsActive(u"quest_3")) {
      candidate = GetQuestDefinitionById(u"quest_3");
    }
  }
  if (!Holds(questDefsLoading, u"basic_complete_legend") && !IsActive(u"basic_complete_legend") &&
      GetIncompleteAvailableLegend()) {
    // A missing legend definition leaves an earlier location candidate in place.
    if (DefPtr legend = GetQuestDefinitionById(u"basic_complete_legend")) candidate = legend;
  }
  if (!candidate) {
    candidate = SelectRandomBasicQuest();
    // Twelve redraws at most look for a quest that is neither loading nor active, so the search
    // ends even when all basic quests are taken.
    for (int redraw = 0; candidate && redraw < 12; ++redraw) {
      if (!Holds(questDefsLoading, *candidate->id) && !IsActive(*candidate->id)) break;
      candidate = SelectRandomBasicQuest();
    }
    if (!candidate) return;
  }
  questDefsLoading.push_back(candidate);
  (void)CreateQuest(candidate, candidate->IsBasic());
  MarkScreenDirty();
}

CustomQuestsController::DefPtr CustomQuestsController::SelectRandomBasicQuest() const {
  std::vector<DefPtr> candidates;
  int64_t sum = 0;
  for (const DefPtr& def : questDefinitions) {
    if (!def->autoGen || !IsQuestAssociatedWithCurrentScene(*def)) continue;
    candidates.push_back(def);
    sum += std::max(0, def->weight);
  }
  if (candidates.empty() || sum <= 0) return nullptr;
  // The sum is kept in 64 bits so that large weights cannot overflow it; it is capped only for the
  // generator's int argument.
  const int64_t r = engine::EngineRandom::Shared().Next(static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
  int64_t running = 0;
  for (const DefPtr& def : candidates) {
    running += std::max(0, def->weight);
    if (running > r) return def;
  }
  return nullptr;
}

// The first match in definition order wins. The pointer is borrowed from questDefinitions, so it
// must not be kept beyond a reload of that list.
const CustomQuest* CustomQuestsController::GetIncompleteAvailableLegend() const {
  for (const DefPtr& def : questDefinitions) {
    if (def->isEnabled && def->isVisibleInQuestScreen && IsQuestAssociatedWithCurrentScene(*def) && def->id &&
        IsEpicRevealed(*def->id) && GetCompletedCount(*def->id) < 1) {
      return def.get();
    }
  }
  return nullptr;
}

std::u16string CustomQuestsController::GetNextLocationGoalId() {
  // All exits go through this helper, which keeps the stored name and stars in step with the
  // returned id. An empty name with -1 stars stands for no goal.
  const auto goal = [this](std::u16string name, int32_t stars, std::u16string id) {
    nextLocationGoalName = std::move(name);
    nextLocationGoalStars = stars;
    return id;
  };
  // Before the first epic step these two scenes have a fixed goal; other scenes fall through to
  // the search.
  if (ftueStep < Step::CompleteFirstEpicQuest) {
    if (IsScene(CustomQuest::Scene::VLRPG)) return goal(u"Haunted Halls", 2, u"undead_crypt");
    if (IsScene(CustomQuest::Scene::Tidemark))
      return goal(Te::xt(u"tid_moon_university"), 4, u"university_of_the_moon");
  }
  QuestController* quests = QuestController::singleton();
  const GameConfig* config = GameConfig::singleton();
  // No catalogue or no sequence: no goal (a location the catalogue lacks is passed over).
  const std::vector<std::u16string> empty;
  const std::vector<std::u16string>& sequence = config ? config->GetQuestIdSequence() : empty;
  const auto nameOf = [quests](const std::u16string& id) {
    const QuestPtr quest = quests && quests->QuestExists(id) ? quests->GetQuestById(id) : nullptr;
    return quest && quest->name ? *quest->name : id;
  };
  if (!quests || sequence.empty()) return goal(u"", -1, u"");
  int best = -1;
  int32_t bestLevel = 999;
  // The work array holds eight levels, so locations beyond the eighth in the sequence are not
  // considered.
  const std::size_t count = std::min<std::size_t>(sequence.size(), workLocationStarLevels.size());
  for (std::size_t i = 0; i < count; ++i) {
    const std::u16string& id = sequence[i];
    // The cap of 20 applies to the aspired difficulty only. Stars 4 with aspiration 5 give 5,
    // while stars 21 with aspiration 25 give 21.
    const int32_t level =
        std::max(quests->GetStarDifficultyForQuest(id), std::min(quests->GetAspiringStarDifficulty(id), 20));
    const QuestPtr quest =
        quests->HasQuestByIdAndDifficulty(id, level) ? quests->GetQuestByIdAndDifficulty(id, level) : nullptr;
    if (quest && quest->IsReleased()) {
      workLocationStarLevels[i] = level;
      // The first released location at level 3 or lower ends the search, asking for at least 2
      // stars. Later entries of the work array then keep their previous values.
      if (level <= 3) return goal(nameOf(id), level == 3 ? 3 : 2, id);
      // The strict comparison lets the earlier location win a tie.
      if (level < bestLevel) {
        bestLevel = level;
        best = static_cast<int>(i);
      }
    } else {
      // Without a released record at this level the location counts one star lower, so a wanted
      // level of 6 is stored as 5.
      workLocationStarLevels[i] = level - 1;
    }
  }
  // In this scene an eighth location below five stars takes precedence over the best one found by
  // the loop.
  if (IsScene(CustomQuest::Scene::VLRPG) && count >= 8 && workLocationStarLevels[7] < 5)
    return goal(u"Rocky Plateau", 5, u"rocky_plateau");
  // No location had a released record at its wanted level, so one is picked at random with the
  // lowered level stored above.
  if (best < 0) {
    const int pick = engine::EngineRandom::Shared().Next(static_cast<int>(count));
    // A location whose records are all missing gives no goal.
    if (!quests->QuestExists(sequence[static_cast<std::size_t>(pick)])) return goal(u"", -1, u"");
    best = pick;
    bestLevel = workLocationStarLevels[static_cast<std::size_t>(pick)];
  }
  const std::u16string& id = sequence[static_cast<std::size_t>(best)];
  // The floor of 2 matters for the random pick, whose stored level can be lower; a best from the
  // loop is at least 4 here.
  return goal(nameOf(id), std::max(bestLevel, 2), id);
}

std::u16string CustomQuestsController::GetNextLocationGoalName() const {
  return Te::xt(nextLocationGoalName);
}

// The answer is cached, including the answer that there is none, until dirtyNextEpicToUnlockId is
// set again.
std::optional<std::u16string> CustomQuestsController::GetNextEpicToUnlock() {
  if (!dirtyNextEpicToUnlockId) return nextEpicToUnlockId;
  nextEpicToUnlockId.reset();
  dirtyNextEpicToUnlockId = false;
  std::vector<DefPtr> collected;
  for (const auto& [id, record] : questRecords) {
    const DefPtr def = GetQuestDefinitionById(id);
    if (def && !def->IsBasic() && IsQuestAssociatedWithCurrentScene(*def)) collected.push_back(def);
  }
  // Follows the unlock lists of the epics the player has a record for and takes the first one
  // without a record. If A unlocks B, B unlocks C, and records exist for A and B, the result is C,
  // provided it is enabled, released and of this scene.
  for (const DefPtr& def : collected) {
    if (!def->unlockQuests) continue;
    for (const std::u16string& next : *def->unlockQuests) {
      if (Holds(collected, next)) continue;
      const DefPtr nextDef = GetQuestDefinitionById(next);
      if (nextDef && nextDef->isEnabled && nextDef->IsReleased() &&
          IsQuestAssociatedWithCurrentScene(*nextDef)) {
        nextEpicToUnlockId = next;
        return nextEpicToUnlockId;
      }
    }
  }
  return nextEpicToUnlockId;
}

// A null argument means the next epic of the chain. True says that a quest was created, not that
// its program has loaded.
bool CustomQuestsController::GenerateEpic(const DefPtr& questDef) {
  DefPtr def = questDef;
  if (!def) {
    const std::optional<std::u16string> id = GetNextEpicToUnlock();
    def = id ? GetQuestDefinitionById(*id) : nullptr;
  }
  if (!def) return false;
  (void)CreateQuest(def, false);
  return true;
}

std::u16string CustomQuestsController::GetNextSpawnTimeRemainingString() const {
  // Clamping comes before the cast: a date already past shows as zero, and a very distant one
  // stays within int32 range.
  const double left = (nextSpawnDate - DateWrapper::Now()).TotalSeconds();
  return Utils::FormatTimeCasual(static_cast<int32_t>(std::clamp(left, 0.0, 2147483647.0)), false);
}

void CustomQuestsController::CreateReward(const InstancePtr& quest) {
  // An existing reward is kept, so repeated calls do not make a second item.
  if (!quest || quest->reward || !quest->def.get()) return;
  const CustomQuest& def = *quest->def;
  Item* reward = nullptr;
  // A treasure id takes precedence, and the resource is not tried as a fallback when no treasure
  // could be made.
  if (def.rewardTreasure && def.rewardTreasure->treasureId && !def.rewardTreasure->treasureId->empty()) {
    if (TreasureFactory* factory = TreasureFactory::singleton()) {
      reward = factory->MakeTreasureItem(u"mushroom_shop", *def.rewardTreasure->treasureId,
                                         factory->MakeListOfPossibleElements(), std::nullopt);
    }
  } else if (def.rewardResource && !def.rewardResource->empty()) {
    if (engine::GameObject* made = engine::Templates::Instantiate(engine::Utf16ToUtf8(*def.rewardResource))) {
      reward = made->GetComponent<Item>();
    }
    if (!reward)
      Utils::LogError(u"CustomQuestsController: the reward \"" + *def.rewardResource + u"\" is no item");
  }
  if (reward) quest->reward = engine::Handle<Item>(reward);
}

Item* CustomQuestsController::GrantReward(const InstancePtr& quest) {
  Item* reward = quest ? quest->reward.get() : nullptr;
  Inventory* inventory = Inventory::singleton();
  if (!reward || !inventory) return nullptr;
  return inventory->AddItem(reward, 1, true);
}

bool CustomQuestsController::Complete(const InstancePtr& quest) {
  if (!quest) return false;
  // Repeating the call reports success without counting the completion twice.
  if (quest->completed) return true;
  if (std::find(activeQuests.begin(), activeQuests.end(), quest) == activeQuests.end()) return false;
  quest->completed = true;
  // Adding as unsigned avoids signed overflow, which would be undefined behaviour.
  completedQuestsCount = static_cast<int32_t>(static_cast<uint32_t>(completedQuestsCount) + 1u);
  const std::u16string id = quest->customQuestId.value_or(u"");
  // The records sit in a vector, so adding another one can invalidate this reference. Its uses end
  // before ClaimReward and the event handlers run.
  PlayerQuestRecord& record = GetOrCreatePlayerQuestRecord(id);
  ++record.completedCount;
  if (record.completedCount == 1 && id == u"epic_a_wholesome_endeavor" &&
      !ProgressFlags::GetFlag(u"lab_unlocked")) {
    if (QuestController* quests = QuestController::singleton()) {
      quests->MarkAsUnseen(u"moonblossom_library");
      quests->MarkAsUnplayed(u"moonblossom_library");
    }
  }
  // A quest without a reward is claimed on the spot, which takes it off the board and moves the
  // tutorial or epic timer on. One with a reward stays listed until ClaimReward is called for it.
  if (!quest->reward) (void)ClaimReward(quest);
  if (screen.closeRow) screen.closeRow(quest);
  MarkScreenDirty();
  // The badge is worked out after the claim, so a quest claimed just above does not light it.
  UpdateBadge();
  OnQuestCompleted.Raise(quest);
  CompleteDailyQuestToCompleteLegendQuest();
  return true;
}

void CustomQuestsController::CompleteDailyQuestToCompleteLegendQuest() {
  for (std::size_t i = 0; i < activeQuests.size(); ++i) {
    // The copy keeps the instance alive while Complete may take it off the list. Complete calls
    // this method again, but it has set the completed flag by then, so the recursion ends.
    const InstancePtr quest = activeQuests[i];
    if (quest && quest->customQuestId.value_or(u"") == u"basic_complete_legend") {
      (void)Complete(quest);
      return;
    }
  }
}

Item* CustomQuestsController::ClaimReward(const InstancePtr& quest) {
  if (!quest || quest->rewardClaimed) return nullptr;
  Item* reward = GrantReward(quest);
  quest->rewardClaimed = true;
  // A quest that is no longer on the board is marked as claimed but does not advance the tutorial
  // or the epic timer.
  if (std::find(activeQuests.begin(), activeQuests.end(), quest) == activeQuests.end()) return nullptr;
  Unlist(quest);
  MarkScreenDirty();
  // Besides the first basic quest, this also repairs a chain whose first epic is not unlocked; the
  // step can then move back from a later one.
  if (ftueStep == Step::CompleteFirstBasicQuest || EdgeCaseWhereEpicQuestsFailToUnlock()) {
    ftueStep = Step::CompleteFirstEpicQuest;
    (void)GenerateEpic(GetQuestDefinitionById(FirstEpicId()));
    return reward;
  }
  // From here on only epics count: basic quests leave the timer alone.
  if (quest->def.get() && quest->IsBasic()) return reward;
  const engine::DateTime now = DateWrapper::Now();
  // The wait grows with the tutorial: 600 seconds after the first epic, 3600 after the second,
  // then questSpawnRate. That last case sets a new date only when the old one has passed, so a
  // running timer is not extended.
  if (ftueStep == Step::CompleteFirstEpicQuest) {
    ftueStep = Step::CompleteSecondEpicQuest;
    nextSpawnDate = now.AddSeconds(600);
  } else if (ftueStep == Step::CompleteSecondEpicQuest) {
    ftueStep = Step::FtueDone;
    nextSpawnDate = now.AddSeconds(3600);
  } else if (nextSpawnDate <= now) {
    nextSpawnDate = now.AddSeconds(questSpawnRate);
  }
  // TrySpawnQuests acts on this flag once the date is reached; the cached next epic is discarded
  // so that it is looked up afresh.
  epicSpawnPending = true;
  dirtyNextEpicToUnlockId = true;
  return reward;
}

// States are tried in order of precedence: something to unlock, the weekly treasure, then a
// reward. Each later test runs only while the state is still Idle. Listeners are notified on every
// call, even when the state is unchanged.
void CustomQuestsController::UpdateBadge() {
  QuestStoneBadge state = QuestStoneBadge::Idle;
  if (ftueStep == Step::UnlockBasicQuests) {
    state = QuestStoneBadge::UnlockAvailable;
  } else {
    for (const DefPtr& def : EpicQuestsUnlocked()) {
      if (def->id && !IsEpicRevealed(*def->id)) state = QuestStoneBadge::UnlockAvailable;
    }
    const WeeklyQuestsController* weekly = WeeklyQuestsController::singleton();
    if (state == QuestStoneBadge::Idle && weekly && weekly->activeQuest &&
        (weekly->activeQuest->completed || !weekly->activeQuest->hasSeen)) {
      state = QuestStoneBadge::KiTreasureAvailable;
    }
    if (state == QuestStoneBadge::Idle) {
      for (const InstancePtr& quest : activeQuests) {
        if (quest && quest->completed && !quest->rewardClaimed) state = QuestStoneBadge::RewardAvailable;
      }
    }
    const ReferralController* referral = ReferralController::singleton();
    if (state == QuestStoneBadge::Idle && referral && referral->HasTreasureToCollect()) {
      state = QuestStoneBadge::RewardAvailable;
    }
  }
  badge = state;
  OnBadgeChanged.Raise(state);
}

}  // namespace glyphrun
