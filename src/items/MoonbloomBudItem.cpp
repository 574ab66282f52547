// The moonbloom bud's countdown, its powder price, its use and its record key "time".
#include "items/MoonbloomBudItem.h"

#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"

namespace glyphrun {

// Measures the wait against DateWrapper's clock and prices, saves and ends it. The countdown drops
// the part below a second by dividing and multiplying ticks, which rounds toward zero: 1.9 s reads
// as 1 s. The price starts from that countdown, so both agree on the time left. Only the bloom
// time is saved; the countdown is derived anew on each call.
engine::TimeSpan MoonbloomBudItem::GetTimeUntilBloom() {
  const engine::TimeSpan left = timeOfBloom - DateWrapper::Now();
  timeUntilBloom = engine::TimeSpan::FromTicks(left.Ticks() / engine::TimeSpan::TicksPerSecond *
                                               engine::TimeSpan::TicksPerSecond);
  return timeUntilBloom;
}

int32_t MoonbloomBudItem::CalculatePowderCost() {
  // Single precision, as the price has always been computed.
  const float minutes = static_cast<float>(GetTimeUntilBloom().TotalMinutes());
  // A setting of 0 or less counts as 1, which keeps the division defined. With 5 minutes left and
  // 2 per powder, 2.5 rounds up to 3.
  const float perPowder = static_cast<float>(minutesDecreasedPerPowder > 0 ? minutesDecreasedPerPowder : 1);
  return static_cast<int32_t>(std::ceil(minutes / perPowder));
}

void MoonbloomBudItem::HandleUseItemPressed() {
  Inventory* inventory = Inventory::instance();
  if (!inventory) return;
  // The bud leaves first; nothing after this line touches its members.
  inventory->RemoveItem(this, 1);
  if (Item* bloom = ItemFactory::MakeItem(u"moonbloom")) inventory->AddItem(bloom, 1, true);
}

const std::u16string& MoonbloomBudItem::randomSuffix() const {
  // Filled in from a const method, hence the mutable field. Later calls return the same text, so
  // the group id stays stable while the object lives.
  if (randomSuffix_.empty()) randomSuffix_ = MakeRandomSuffix();
  return randomSuffix_;
}

std::u16string MoonbloomBudItem::GetGroupId() const {
  return u"treasure_moonbloom_bud_" + randomSuffix();
}

void MoonbloomBudItem::SerializeMore() const {
  // Item::SerializeData calls this while its record is still open.
  SlimJson::AddProperty(u"time", timeOfBloom);
}

void MoonbloomBudItem::ParseMore(std::u16string_view sjson) {
  // Without "time" the bud blooms now (the date reader's fallback).
  timeOfBloom = SlimJson::ParseDateTime(sjson, u"time");
}

void MoonbloomBudItem::ReadFields(const engine::TemplateFields& fields) {
  Item::ReadFields(fields);
  minutesDecreasedPerPowder = fields.Int("minutesDecreasedPerPowder", minutesDecreasedPerPowder);
}

}  // namespace glyphrun
