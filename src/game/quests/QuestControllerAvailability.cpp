// Which quests are available, their unlock rules and order, the seen, played and completed
// marks, the costs of a run, and what playing and completing a quest changes.
#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/QuestExceptions.h"
#include "engine/Errors.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "services/platform/AnalyticsMacros.h"

namespace glyphrun {

namespace {

// A record without an id reads as empty text, so callers can build marks and log lines without
// testing the optional.
std::u16string IdOf(const Data::Quest& quest) {
  return quest.id.value_or(u"");
}

}  // namespace

// Keeps the list free of duplicates by a linear search and leaves existing entries in their order;
// a repeated id changes nothing.
void QuestController::AddOnce(std::vector<std::u16string>& list, std::u16string_view id) {
  if (!Contains(list, id)) list.emplace_back(id);
}

// Erases every equal entry, not just the first. Parse takes the saved lists as they stand, so an
// id may occur more than once.
void QuestController::RemoveAll(std::vector<std::u16string>& list, std::u16string_view id) {
  std::erase_if(list, [id](const std::u16string& entry) { return entry == id; });
}

bool QuestController::Contains(const std::vector<std::u16string>& list, std::u16string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

// A difficulty of 1 or more is appended to the id to form the key, so "mine" at 3 is looked up as
// "mine3". Zero and negative values look up the bare id.
bool QuestController::HasCompletedAtDifficulty(std::u16string_view questId, int32_t difficulty) const {
  std::u16string key(questId);
  if (difficulty >= 1) key += ToText(difficulty);
  return HasCompleted(key);
}

// The id is tried as a group first, and only then as a single quest. Members of a group are
// unlocked one by one on their own conditions, so some may stay locked, and a member that cannot
// be found is logged without stopping the rest.
void QuestController::TryToUnlock(std::u16string_view questId) {
  if (const GroupPtr group = GetQuestGroupById(questId)) {
    for (const std::u16string& member : *group->groupedQuestIds) {
      if (const QuestPtr quest = GetQuestById(member)) {
        TryToUnlock(quest);
      } else {
        Utils::LogError(u"Tried to unlock quest " + member + u" from quest group " + *group->id +
                        u" but it was not found.");
      }
    }
    return;
  }
  if (const QuestPtr quest = GetQuestById(questId)) {
    TryToUnlock(quest);
  } else {
    Utils::LogError(u"Tried to unlock quest " + std::u16string(questId) + u" but it was not found.");
  }
}

// Every condition has to hold at the moment of the call, and an absent list counts as no
// condition. A failed attempt is not remembered, so the quest stays locked until something tries
// it again. Returning early for an available quest also avoids the warning MakeAvailable would
// log.
void QuestController::TryToUnlock(const QuestPtr& quest) {
  if (!quest || IsAvailable(quest)) return;
  // A one-shot quest that was completed stays locked, even when another quest's enableQuests names
  // it again.
  if (quest->oneShot && HasCompleted(*quest)) return;
  if (quest->requiredQuests) {
    for (const std::u16string& id : *quest->requiredQuests) {
      // The explicit view selects the overload that looks up a completion key as text, so a
      // required entry must match a completed key exactly. The first one missing ends the attempt.
      if (!HasCompleted(std::u16string_view(id))) return;
    }
  }
  if (quest->requiredFlags) {
    for (const std::u16string& flag : *quest->requiredFlags) {
      if (!ProgressFlags::GetFlag(flag)) return;
    }
  }
  if (quest->requiredItems) {
    for (const std::u16string& itemId : *quest->requiredItems) {
      if (!Inventory::HasItemById(itemId)) return;
    }
  }
  MakeAvailable(quest);
}

void QuestController::MakeAvailable(std::u16string_view questId) {
  const std::u16string id(questId);
  // The exception test is made here, in the overload that takes an id. For a group it is asked
  // once, with the group's id; the members then go straight to the pointer overload, which inserts
  // without asking.
  if (!QuestExceptions::CanMakeAvailable(id)) {
    Utils::LogWarning(u"Did not make quest " + id + u" available due to a quest exception.");
    return;
  }
  if (const GroupPtr group = GetQuestGroupById(id)) {
    for (const std::u16string& member : *group->groupedQuestIds) {
      if (const QuestPtr quest = GetQuestById(member)) {
        MakeAvailable(quest);
      } else {
        Utils::LogError(u"Tried to make quest " + member + u" from quest group " + id +
                        u" available but it was not found.");
      }
    }
    return;
  }
  if (const QuestPtr quest = GetQuestById(id)) {
    MakeAvailable(quest);
  } else {
    Utils::LogError(u"Tried to make quest " + id + u" available but it was not found.");
  }
}

// Expects the list in descending sort. Inserting sort 3 into 5, 3, 3, 1 stops at index 1, the
// first value not above 3, and gives 5, new 3, 3, 3, 1. After SetAvailableQuestIndex has moved
// entries by hand, the quest still lands before the first entry of equal or lower sort.
void QuestController::InsertOrdered(std::vector<QuestPtr>& list, const QuestPtr& quest) {
  // Higher sort first; among equal values the newest insert comes first.
  const auto at =
      std::find_if(list.begin(), list.end(), [&quest](const QuestPtr& q) { return q->sort <= quest->sort; });
  list.insert(at, quest);
}

void QuestController::MakeAvailable(const QuestPtr& quest) {
  if (!quest) {
    Utils::LogError(u"Tried to make quest available but it was null.");
    return;
  }
  // Only the insertion depends on this test. A quest that is already available is not listed
  // twice, but the seen and played marks below are still applied to it.
  if (IsAvailable(quest)) {
    Utils::LogWarning(u"Tried to make quest " + IdOf(*quest) + u" available but.. it's already available.");
  } else if (quest->workstation) {
    InsertOrdered(availableWorkstationQuests_, quest);
    // The id set mirrors the workstation list and answers the lookups by id, so the two have to
    // change together, here and in MakeUnavailable.
    availableWorkstationQuestIds_.insert(IdOf(*quest));
  } else {
    InsertOrdered(availableQuests_, quest);
  }
  if (quest->markAsSeen) MarkAsSeen(IdOf(*quest));
  // A quest shows its new-indicator until it is played.
  if (!quest->showNewIndicator) MarkAsPlayed(IdOf(*quest));
}

void QuestController::MakeUnavailable(std::u16string_view questId) {
  const std::u16string id(questId);
  if (const GroupPtr group = GetQuestGroupById(id)) {
    for (const std::u16string& member : *group->groupedQuestIds) {
      if (const QuestPtr quest = GetQuestById(member)) {
        MakeUnavailable(quest);
      } else {
        Utils::LogError(u"Tried to make quest " + member + u" from quest group " + id +
                        u" un-available but it was not found.");
      }
    }
    return;
  }
  if (const QuestPtr quest = GetQuestById(id)) {
    MakeUnavailable(quest);
  } else {
    Utils::LogError(u"Tried to make quest " + id + u" un-available but it was not found.");
  }
}

// Clears the quest from both lists and the id set without asking which one holds it, so a quest
// that is not available passes through unchanged. Its marks and star level are kept.
void QuestController::MakeUnavailable(const QuestPtr& quest) {
  if (!quest) return;
  std::erase(availableQuests_, quest);
  std::erase(availableWorkstationQuests_, quest);
  availableWorkstationQuestIds_.erase(IdOf(*quest));
}

// Compares handles, not ids: another record with the same id does not count as available.
bool QuestController::IsAvailable(const QuestPtr& quest) const {
  if (!quest) return false;
  return std::find(availableQuests_.begin(), availableQuests_.end(), quest) != availableQuests_.end() ||
         std::find(availableWorkstationQuests_.begin(), availableWorkstationQuests_.end(), quest) !=
             availableWorkstationQuests_.end();
}

// Searches the ordinary quests by walking the list and the workstation quests through their id
// set. A group id gets a warning and false, even if all its members are available; that lookup
// comes last, so a quest that is found never reaches it.
bool QuestController::IsAvailable(std::u16string_view questId) const {
  for (const QuestPtr& quest : availableQuests_) {
    if (quest->id == questId) return true;
  }
  if (availableWorkstationQuestIds_.contains(questId)) return true;
  if (GetQuestGroupById(questId)) {
    Utils::LogWarning(u"QuestController::IsAvailable(string) is being called with value " +
                      std::u16string(questId) +
                      u" which corresponds to a quest GROUP, not a proper quest. This may cause problems.");
  }
  return false;
}

bool QuestController::IsAvailableWorkstation(std::u16string_view questId) const {
  return availableWorkstationQuestIds_.contains(questId);
}

// The position counts ordinary quests only; a workstation quest gives -1, just like an unknown
// one.
int32_t QuestController::GetAvailableQuestIndex(std::u16string_view questId) const {
  for (size_t i = 0; i < availableQuests_.size(); ++i) {
    if (availableQuests_[i]->id == questId) return static_cast<int32_t>(i);
  }
  return -1;
}

// The index is the position the quest has after the move. Moving A to 2 in A, B, C, D first leaves
// B, C, D and then inserts at 2, giving B, C, A, D.
void QuestController::SetAvailableQuestIndex(std::u16string_view questId, int32_t index) {
  const int32_t current = GetAvailableQuestIndex(questId);
  // This comes before the range test, so a negative index throws only for a quest that is in the
  // list.
  if (current < 0 || current == index) return;
  if (index < 0) throw engine::IndexOutOfRangeError();
  // The handle is copied before the erase, which destroys or overwrites the list's own element.
  const QuestPtr quest = availableQuests_[static_cast<size_t>(current)];
  availableQuests_.erase(availableQuests_.begin() + current);
  // The size is the one after removal, so an index at or past the new end appends instead of
  // failing.
  if (static_cast<size_t>(index) >= availableQuests_.size()) {
    availableQuests_.push_back(quest);
  } else {
    availableQuests_.insert(availableQuests_.begin() + index, quest);
  }
}

// An item cost has no resource to count: only resource costs are examined.
bool QuestController::PlayerHasSufficientResourcesToPlay(const Data::Quest& quest) const {
  // No cost list means the quest is free to play.
  if (!quest.costs) return true;
  const InventoryResources& resources = InventoryResources::singleton();
  for (const Data::Cost& cost : *quest.costs) {
    if (cost.resource == Data::Resource::None) continue;
    if (resources.GetResourceOfType(cost.resource) < cost.amount) return false;
  }
  return true;
}

// The result is empty when nothing is short and otherwise holds at least one entry, so callers
// need only test whether there is a value. Item costs are passed over here too.
std::optional<std::vector<Data::Cost>> QuestController::GetInsufficientResources(
    const Data::Quest& quest) const {
  std::optional<std::vector<Data::Cost>> missing;
  if (!quest.costs) return missing;
  const InventoryResources& resources = InventoryResources::singleton();
  for (const Data::Cost& cost : *quest.costs) {
    if (cost.resource == Data::Resource::None) continue;
    const int64_t owned = resources.GetResourceOfType(cost.resource);
    if (owned >= cost.amount) continue;
    Data::Cost shortfall;
    shortfall.resource = cost.resource;
    // Only the missing part is reported: a cost of 50 with 30 owned gives 20. The test above
    // guarantees a positive difference.
    shortfall.amount = static_cast<int32_t>(cost.amount - owned);
    if (!missing) missing.emplace();
    missing->push_back(shortfall);
  }
  return missing;
}

// Takes the amounts without checking the stock, so PlayerHasSufficientResourcesToPlay belongs
// before it. It skips the same item costs as that check.
void QuestController::DeductCostsToPlay(const Data::Quest& quest) {
  if (!quest.costs) return;
  for (const Data::Cost& cost : *quest.costs) {
    if (cost.resource != Data::Resource::None) {
      InventoryResources::singleton().RemoveResourceOfType(cost.resource, cost.amount);
    }
  }
}

void QuestController::ProcessOnPlay(Data::Quest& quest) {
  // The waterfall played inside another quest is part of that quest, not a visit of its own.
  const bool insideAnotherQuest = ActorRun::ParentQuest() != nullptr;
  if (!(quest.id == u"waterfall" && insideAnotherQuest)) MarkAsPlayed(IdOf(quest));
  // This writes to the quest record itself, which is why the parameter is not const. Only the
  // elapsed time is reset; the running state is left as it was.
  if (quest.timeProgress) quest.timeProgress->elapsedMilliseconds = 0;
  ProcessFlagChanges(quest.onPlay);
  AnalyticsMacros::QuestStarted(IdOf(quest), quest.level);
}

// The completion is marked before the flag changes run, because enableQuests leads to TryToUnlock,
// which reads the completed list. In the other order a quest that requires this one would stay
// locked.
void QuestController::ProcessOnComplete(const Data::Quest& quest) {
  MarkAsCompleted(quest);
  ProcessFlagChanges(quest.onComplete);
}

void QuestController::ProcessFlagChanges(const std::optional<Data::FlagChanges>& flagChanges) {
  if (!flagChanges) return;
  // Copied first: unlocking can reach records that share these lists.
  const Data::FlagChanges changes = *flagChanges;
  // Flags change before quests are unlocked, since TryToUnlock tests requiredFlags. A flag named
  // in both lists ends up false, because unsetting comes second.
  if (changes.setFlags) {
    for (const std::u16string& flag : *changes.setFlags) ProgressFlags::SetFlag(flag, true);
  }
  if (changes.unsetFlags) {
    for (const std::u16string& flag : *changes.unsetFlags) ProgressFlags::SetFlag(flag, false);
  }
  if (changes.enableQuests) {
    for (const std::u16string& id : *changes.enableQuests) TryToUnlock(std::u16string_view(id));
  }
  // Disabling comes last, so a quest named in both quest lists ends up unavailable.
  if (changes.disableQuests) {
    for (const std::u16string& id : *changes.disableQuests) MakeUnavailable(std::u16string_view(id));
  }
}

// The ordinary rewards are given on every call; the first rewards need firstCompletion and no
// earlier win of the same location.
void QuestController::GrantRewards(const Data::Quest& quest, bool firstCompletion) {
  if (quest.rewards) GrantRewardList(quest, *quest.rewards);
  if (!firstCompletion) return;
  // A location's first rewards come with its first win at any star, once: the star stone can
  // raise a location that was never won, and its sequels carry none of their own.
  const std::u16string id = IdOf(quest);
  const std::u16string key = CompletionKey(quest);
  for (const std::u16string& done : hasCompletedQuestIds_) {
    // The quest's own key is skipped, as it may already be marked. With id "mine" and key "mine3",
    // the entries "mine" and "mine2" count as earlier wins, while "mine_deep" does not, because
    // its remainder is not all digits.
    if (done == key || done.size() < id.size() || done.compare(0, id.size(), id) != 0) continue;
    if (std::all_of(done.begin() + static_cast<std::ptrdiff_t>(id.size()), done.end(),
                    [](char16_t c) { return c >= u'0' && c <= u'9'; }))
      return;
  }
  // A quest with first rewards of its own, or at level 0, is its own giver. Otherwise the record
  // found under the bare id is used, and if there is none the quest itself is the fallback.
  const QuestPtr root = quest.firstRewards || quest.level == 0 ? nullptr : GetQuestById(id);
  const Data::Quest& giver = root ? *root : quest;
  if (giver.firstRewards) GrantRewardList(quest, *giver.firstRewards);
}

// A copy: granting can reach records that share the list.
void QuestController::GrantRewardList(const Data::Quest& quest, std::vector<Data::Cost> rewards) {
  for (const Data::Cost& reward : rewards) {
    // Conditions are tested for each reward separately, so one that is blocked does not hold back
    // the others.
    if (!ProgressFlags::EvaluateRequiredAndBlockedBy(reward.requiresFlag.value_or(u""),
                                                     reward.blockedByFlag.value_or(u""))) {
      continue;
    }
    // The two kinds do not exclude each other: an entry with both a resource and an item id gives
    // both.
    if (reward.resource != Data::Resource::None) {
      InventoryResources::singleton().AddResourceOfType(reward.resource, reward.amount);
    }
    if (!reward.itemId) continue;
    Inventory* inventory = Inventory::instance();
    if (inventory == nullptr) {
      Utils::LogError(u"The reward item " + *reward.itemId + u" of quest " + IdOf(quest) +
                      u" was not given: there is no inventory.");
      continue;
    }
    // The item is made at the reward's level and then handed to GainItem with a count of at least
    // one, so an item reward with amount 0 still gives one.
    Item* made = inventory->MakeReward(*reward.itemId, reward.level, false);
    // Gained, as loot and purchases are: what waits on a gain (the goal book's craft, a collect
    // objective) hears of a reward too.
    Item* added = inventory->GainItem(made, std::max(1, reward.amount), true);
    // The item to equip is the one GainItem returned, not the one made above. The cast gives null
    // for a null pointer or an item that is no weapon, and both are passed over.
    if (auto* weapon = dynamic_cast<Weapon*>(added); weapon && weapon->autoEquip) {
      if (Hero* hero = ActorRun::TheHero()) hero->Equip(weapon);
    }
  }
}

}  // namespace glyphrun
