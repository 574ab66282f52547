// Earning, spending, setting, saving and reading the resource counters, with the ki
// doubling of the "2xKi" event and the reports to achievements and offline farming.
#include "items/InventoryResources.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "engine/Text.h"
#include "events/EventController.h"
#include "foundation/SaveLoading.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "game/quests/OfflineFarmController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Keeps the counters in a small list that is searched by resource and grows whenever a new one is
// named. Crystal powder is read, added and removed through the inventory's item while an inventory
// exists, and falls back to a plain counter otherwise. Gains may be doubled, are capped and are
// then announced, whereas spending and setting change the counter silently. Loading goes through
// the silent path.
constexpr std::u16string_view CRYSTAL_POWDER_ID = u"crystal_powder";

// Gains made while a save is loading are never doubled, and without an event controller the event
// counts as inactive.
bool IsDoubleKiActive() {
  if (SaveLoading::isLoading) return false;
  const EventController* events = EventController::instance();
  return events != nullptr && events->IsEventActive(u"2xKi");
}

void ReportGain(Data::Resource resource, int64_t amount) {
  if (OfflineFarmController* farm = OfflineFarmController::instance())
    farm->ReportResourceGained(resource, amount);
}

// Only the upper end is clamped, because callers reject negative amounts first: 3,000,000,000
// becomes 2,147,483,647.
int32_t ToEventAmount(int64_t amount) {
  return amount > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                      : static_cast<int32_t>(amount);
}

}  // namespace

// Const callers may add entries too, since resources_ is mutable. The returned reference points
// into the vector, so naming a new resource can invalidate it; do not hold it across calls that
// may do so.
int64_t& InventoryResources::Counter(Data::Resource resource) const {
  for (auto& [type, value] : resources_) {
    if (type == resource) return value;
  }
  return resources_.emplace_back(resource, 0).second;
}

void InventoryResources::EnsureResource(Data::Resource resource) const {
  (void)Counter(resource);
}

int64_t InventoryResources::GetResourceOfType(Data::Resource resource) const {
  if (resource == Data::Resource::CrystalPowder) {
    if (const Inventory* inventory = Inventory::instance()) {
      const Item* powder = inventory->GetFirstItemWithId(CRYSTAL_POWDER_ID);
      // Owning no powder item reads as 0; the counter is not consulted while an inventory exists.
      return powder ? powder->count : 0;
    }
  }
  return Counter(resource);
}

void InventoryResources::AddResourceOfType(Data::Resource resource, int64_t amount) {
  // Fetched before the checks, so even a rejected amount or a powder gain leaves a counter for
  // this resource.
  int64_t& counter = Counter(resource);
  if (amount < 0) {
    Utils::LogError(u"Invalid parameter. Use positive values to add a resource.");
    return;
  }
  if (resource == Data::Resource::CrystalPowder) {
    if (Inventory* inventory = Inventory::instance()) {
      Item* powder = inventory->GetFirstItemWithId(CRYSTAL_POWDER_ID);
      if (!powder) powder = ItemFactory::MakeItem(CRYSTAL_POWDER_ID);
      // The total reported below comes from the stack AddItem returns, which need not be the
      // object passed in.
      Item* stack = powder ? inventory->AddItem(powder, ToEventAmount(amount), true) : nullptr;
      OnResourceAdded.Raise(resource, ToEventAmount(amount));
      AchievementController::singleton().ReportResourceChanged(resource, stack ? stack->count : 0);
      ReportGain(resource, amount);
      return;
    }
  }
  // Offline farming is told the amount before doubling. With the event active, 100 Xi adds 200 to
  // the counter and raises the event with 200, but reports 100 to the farm.
  const int64_t earned = amount;
  if (resource == Data::Resource::Xi && IsDoubleKiActive()) {
    // Testing against half the limit keeps the doubling from overflowing; larger amounts become
    // the 64-bit maximum and are then cut by the counter's cap.
    amount =
        amount <= std::numeric_limits<int64_t>::max() / 2 ? amount * 2 : std::numeric_limits<int64_t>::max();
  }
  // The counter is within 0..MAX_VALUE, so the test itself cannot overflow.
  counter = amount > MAX_VALUE - counter ? MAX_VALUE : counter + amount;
  // Copied before the handlers run: one may name a new resource and move the counters.
  const int64_t total = counter;
  OnResourceAdded.Raise(resource, ToEventAmount(amount));
  AchievementController::singleton().ReportResourceChanged(resource, total);
  ReportGain(resource, earned);
}

void InventoryResources::RemoveResourceOfType(Data::Resource resource, int64_t amount) {
  int64_t& counter = Counter(resource);
  if (amount < 0) {
    Utils::LogError(u"Invalid parameter. Use positive values to remove a resource.");
    return;
  }
  if (resource == Data::Resource::CrystalPowder) {
    if (Inventory* inventory = Inventory::instance()) {
      // The inventory takes a 32-bit count, so larger amounts are clamped rather than truncated to
      // a wrong number.
      inventory->RemoveItemById(CRYSTAL_POWDER_ID, ToEventAmount(amount));
      return;
    }
  }
  // Comparing before subtracting keeps the counter within the range that AddResourceOfType relies
  // on for its cap test.
  counter = amount > counter ? 0 : counter - amount;
}

// Raises no event, reports nothing and doubles nothing, which is why Parse uses it: restoring a
// saved value is not a gain.
void InventoryResources::SetResourceOfType(Data::Resource resource, int64_t amount) {
  int64_t& counter = Counter(resource);
  if (amount < 0) {
    Utils::LogError(u"Invalid parameter. Use positive values to set a resource.");
    return;
  }
  counter = amount < MAX_VALUE ? amount : MAX_VALUE;
}

Data::Resource InventoryResources::ParseResource(std::u16string_view s) {
  // Folds only A to Z; any other character has to match exactly.
  auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  for (const auto& [member, name] : EnumNames<Data::Resource>::entries) {
    if (name.size() != s.size()) continue;
    bool same = true;
    for (size_t i = 0; same && i < name.size(); ++i) same = lower(name[i]) == lower(s[i]);
    if (same) return member;
  }
  throw std::invalid_argument("\"" + engine::Utf16ToUtf8(s) + "\" is not a valid resource.");
}

void InventoryResources::Serialize() const {
  for (const auto& [type, value] : resources_) {
    // Powder is saved as an item in the inventory's "itms" array, so writing a counter as well
    // would store it twice.
    if (type == Data::Resource::CrystalPowder) continue;
    SlimJson::AddProperty(EnumToName(type), value);
  }
}

void InventoryResources::Parse(std::u16string_view sjson) {
  ClearProgress();
  // Walks the enum by number from Stone to Coin, so a resource outside that range would be written
  // but never read back. The counters come back in enum order, not in the order they were first
  // touched.
  for (int32_t i = static_cast<int32_t>(Data::Resource::Stone);
       i <= static_cast<int32_t>(Data::Resource::Coin); ++i) {
    const auto type = static_cast<Data::Resource>(i);
    try {
      const int64_t value = SlimJson::ParseLong(sjson, EnumToName(type), -1);
      // A missing key gives -1 and is skipped like a saved 0; no counter is made until the
      // resource is named.
      if (value > 0) SetResourceOfType(type, value);
    } catch (const std::exception& e) {
      Utils::LogError(u"Resource " + EnumToName(type) + u" could not be read: " +
                      engine::Utf8ToUtf16(e.what()));
    }
  }
}

}  // namespace glyphrun
