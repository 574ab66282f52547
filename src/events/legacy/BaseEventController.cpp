// The lost-item events' shared rules: the mirrored properties, the improvement toward the
// bonus's threshold with its card, part changes, and the reward treasure.
#include "events/legacy/BaseEventController.h"

#include <algorithm>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {

namespace {
// Counts points toward the current threshold and, when it is reached, raises the rarity bonus,
// which selects both the next threshold and the reward's rarity. ImproveReward leads into Improve,
// which writes the progress, shows the card and calls IncreaseRarityBonus; a subclass that uses
// StepBonus there may change the part too, which runs the part handlers. Progress, bonus and part
// pass through virtual store methods, so a subclass can replace the store. Bonus and part also
// have a preference copy, which answers until the registry has loaded.
std::string Pref(const std::u16string& key) {
  return engine::Utf16ToUtf8(key);
}
}  // namespace

// ---- The store.

int32_t BaseEventController::StoredProgress(const std::u16string& key, int32_t defaultValue) const {
  return EventController::GetProgress(key, defaultValue);
}

void BaseEventController::StoreProgress(const std::u16string& key, int32_t value) {
  EventController::SetProgress(key, value);
}

void BaseEventController::StoreReward(const std::u16string& key) {
  EventController::SetReward(key);
}

bool BaseEventController::StoreLoaded() const {
  const EventController* registry = EventController::instance();
  // A missing registry counts as not loaded, which sends the mirrored reads to the preference
  // copy.
  return registry != nullptr && registry->IsProgressLoaded();
}

bool BaseEventController::HasReceivedReward() const {
  return EventController::HasReceivedReward(GetEventId());
}

// ---- The mirrored properties.

int32_t BaseEventController::ReadMirrored(const std::u16string& key, int32_t defaultValue,
                                          bool writePreference) {
  auto& prefs = engine::PreferenceStore::Instance();
  // Until the store has loaded, its value is not consulted. With 4 in the preference and 6 in the
  // store, the result is 4 before loading and 6 after, when the preference can be brought up to 6
  // as well.
  if (!StoreLoaded()) return prefs.GetInt(Pref(key), defaultValue);
  const int32_t value = StoredProgress(key, defaultValue);
  if (writePreference) prefs.SetInt(Pref(key), value);
  return value;
}

int32_t BaseEventController::progress() {
  // Progress has no preference copy, so it is read from the store whether or not that has loaded.
  return StoredProgress(GetProgressKey(), 0);
}

void BaseEventController::SetProgress(int32_t value) {
  StoreProgress(GetProgressKey(), value);
  engine::PreferenceStore::Instance().SetInt(Pref(GetBonusKey()), rarityBonus());
}

int32_t BaseEventController::ReadBonus(bool writePreference) {
  return ReadMirrored(GetBonusKey(), 1, writePreference);
}

int32_t BaseEventController::rarityBonus() {
  return ReadBonus(true);
}

void BaseEventController::SetRarityBonus(int32_t value) {
  StoreProgress(GetBonusKey(), value);
  StoreReward(GetRewardKey());
  engine::PreferenceStore::Instance().SetInt(Pref(GetBonusKey()), value);
}

int32_t BaseEventController::part() {
  return ReadMirrored(GetPartKey(), 0, true);
}

void BaseEventController::SetPart(int32_t value) {
  // Both copies are written before the update, because UpdateForPartChanged takes no argument and
  // reads the part back through part().
  StoreProgress(GetPartKey(), value);
  engine::PreferenceStore::Instance().SetInt(Pref(GetPartKey()), value);
  UpdateForPartChanged();
}

void BaseEventController::UpdateForPartChanged() {
  const int32_t now = part();
  if (now == lastPart) return;
  // The initial lastPart is negative, so the first update starts a part without ending one. Later,
  // going from 2 to 3 ends 2 and then starts 3.
  if (lastPart >= 0) HandlePartEnded(lastPart);
  HandlePartStarted(now);
  // Set only after the handlers return, so inside them lastPart still names the previous part.
  lastPart = now;
}

// ---- Improving the reward.

void BaseEventController::ImproveReward(int32_t pointsGained, bool showStars) {
  Improve(pointsGained, showStars, true);
}

void BaseEventController::Improve(int32_t pointsGained, bool showStars, bool writeBonusPreference) {
  const std::vector<int32_t> thresholds = GetProgressThresholds();
  // An empty list has to leave here, since thresholds.back() and the clamp below need at least one
  // entry.
  if (thresholds.empty()) {
    Utils::LogError(u"The event '" + GetEventId() + u"' has no thresholds to improve toward");
    return;
  }
  const auto n = static_cast<int32_t>(thresholds.size());
  const int32_t bonus = ReadBonus(writeBonusPreference);
  // A bonus below 1 (a hand-edited preference) takes the first threshold.
  const auto at = [&](int32_t b) { return thresholds[static_cast<size_t>(std::clamp(b - 1, 0, n - 1))]; };
  // Bonuses count from 1 and entries from 0: with {1, 10, 10}, bonus 2 aims at entry 1, which is
  // 10. From the last bonus on, the last entry stays the target.
  int32_t target = bonus < n ? at(bonus) : thresholds.back();
  const int32_t before = progress();
  // Points beyond the target are dropped, not carried over: 8 plus 5 toward 10 gives 10, and the
  // other 3 are lost.
  const int32_t after = std::min(before + pointsGained, target);
  SetProgress(after);
  ShowCard(GetRewardItem(), before, after, target, showStars && bonus <= n ? pointsGained : 0);
  // A bonus already past the list still gets its card but rises no further.
  if (after != target || bonus > n) return;
  IncreaseRarityBonus();
  // The bonus is read again because IncreaseRarityBonus is virtual and may skip values, as when
  // the blade event goes from 1 to 4.
  const int32_t next = ReadBonus(writeBonusPreference);
  if (next <= n) {
    // Progress restarts only if another threshold follows; after the last one it is left at the
    // target, so it is not counted down from a finished goal.
    SetProgress(0);
    target = at(next);
  }
  ContinueCard(GetRewardItem(), progress(), target);
}

void BaseEventController::ShowCard(Item* item, int32_t from, int32_t to, int32_t target, int32_t stars) {
  if (EventHooks::showRewardItemCard)
    EventHooks::showRewardItemCard(GetEventId(), item, from, to, target, stars, false);
}

void BaseEventController::ContinueCard(Item* item, int32_t progressNow, int32_t target) {
  if (EventHooks::continueRewardItemCard) EventHooks::continueRewardItemCard(item, progressNow, target);
}

bool BaseEventController::IsRunning() const {
  const EventController* registry = EventController::instance();
  return registry != nullptr && registry->IsEventActiveAndStarted(GetEventId());
}

void BaseEventController::StepBonus(std::initializer_list<BonusStep> steps) {
  const int32_t bonus = rarityBonus();
  for (const BonusStep& step : steps) {
    // The first match ends the search, so a chain such as 1 to 4 and 4 to 6 advances by one link
    // per call.
    if (step.from != bonus) continue;
    SetRarityBonus(step.to);
    // The bonus is set first, so that part handlers started by SetPart run after the new bonus has
    // been written.
    SetPart(step.part);
    return;
  }
  SetRarityBonus(bonus + 1);
}

double BaseEventController::Realtime() {
  return engine::Clock::Get().RealtimeSinceStartup();
}

// ---- The reward.

Data::ItemInTreasure BaseEventController::MakeItemData() {
  Data::ItemInTreasure data;
  data.id = GetRewardItemId();
  const int32_t bonus = rarityBonus();
  data.rarityType = ItemData::Rarity::GetTypeForBonus(bonus);
  data.rarityBonus = bonus;
  data.showTreasureColor = true;
  return data;
}

Item* BaseEventController::GetRewardItem() {
  Item* cached = rewardItem.get();
  const int32_t bonus = rarityBonus();
  // The cached item serves only while its own bonus matches. Without an inventory, or when making
  // fails, the older item is returned, which may be null.
  if (cached && cached->GetRarityBonus() == bonus) return cached;
  const Inventory* inventory = Inventory::singleton();
  if (!inventory) return cached;
  Data::ItemInTreasure data = MakeItemData();
  Item* made = inventory->MakeReward(data, false);
  if (!made) return cached;
  made->isShiny = true;
  rewardItem = engine::Handle<Item>(made);
  return made;
}

Item* BaseEventController::CardItemHoldingSword() {
  Item* cached = rewardItem.get();
  const int32_t bonus = rarityBonus();
  // The bonus is compared with cardItemBonus_, not with the item's own, because it is the sword
  // record inside that carries it.
  if (cached && cardItemBonus_ == bonus) return cached;
  Item* made = ItemFactory::MakeItem(GetRewardItemId());
  if (!made) return cached;
  made->isShiny = true;
  if (auto* chest = dynamic_cast<TreasureItem*>(made)) {
    Data::ItemInTreasure sword = MakeItemData();
    sword.id = u"sword";
    chest->itemsInTreasure = std::vector{sword};
  }
  rewardItem = engine::Handle<Item>(made);
  cardItemBonus_ = bonus;
  return made;
}

void BaseEventController::ProcessReward() {
  Item* treasure = ItemFactory::MakeItem(GetRewardTreasureData());
  if (!treasure) return;
  treasure->isShiny = true;
  // Only a TreasureItem can hold the record; its contents are replaced by that single reward, not
  // added to.
  if (auto* chest = dynamic_cast<TreasureItem*>(treasure))
    chest->itemsInTreasure = std::vector{MakeItemData()};
  AddAndAnnounce(treasure);
}

void BaseEventController::AddAndAnnounce(Item* reward) {
  Inventory* inventory = Inventory::singleton();
  if (!reward) return;
  if (!inventory) {
    Utils::LogError(u"No inventory to take the reward of the event '" + GetEventId() + u"'");
    // Nothing would take the reward over, so its game object is destroyed and no dialog is shown.
    engine::World::Get().Destroy(&reward->gameObject());
    return;
  }
  Item* held = inventory->AddItem(reward, 1, true);
  // The dialog gets the item AddItem returns, and the reward itself only when that is null.
  ShowRewardDialog(held ? held : reward);
}

void BaseEventController::ShowRewardDialog(Item* item) {
  if (EventHooks::scheduleEventReward) EventHooks::scheduleEventReward(Te::xt(GetRewardTitleTID()), item);
}

}  // namespace glyphrun
