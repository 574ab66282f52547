// The hourglass's fourteen steps, in the order the clocks depend on each other, and its mark
// in the preference store.
#include "items/HourglassController.h"

#include "actors/ActorRun.h"
#include "content/UndeadCryptIntro.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/PreferenceStore.h"
#include "events/EventController.h"
#include "events/EventObjectives.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "foundation/DateWrapper.h"
#include "foundation/HeroSettings.h"
#include "game/quests/OfflineFarmController.h"
#include "items/Inventory.h"
#include "items/MoonbloomBudItem.h"
#include "items/W2ETreasureUpgradeDialog.h"
#include "shop/ShopController.h"

namespace glyphrun {

// Controllers that do not exist are skipped, and the remaining steps still run. Saving comes last,
// so the saved progress includes the reset clocks, the moved buds and the spent hourglass.
void HourglassController::AwardHourglassBonuses() {
  if (OfflineFarmController* farm = OfflineFarmController::singleton()) farm->HourglassBonus();
  HeroSettings::HourglassBonus();
  ShopController::ResetClock();
  CustomQuestsController* board = CustomQuestsController::singleton();
  if (board) {
    // Clearing has to come before generating, or the new quest would be removed with the old ones.
    board->ClearAllBasicQuests();
    board->GenerateRandomBasicQuest();
  }
  if (WeeklyQuestsController* weekly = WeeklyQuestsController::singleton()) weekly->ResetClock();
  EventController::ResetActiveEventClock();
  UndeadCryptIntro::ResetClock();
  W2ETreasureUpgradeDialog::ResetCooldownPeriod();
  if (board) board->ClearEpicCooldown();
  ShopController::ResetWatchToEarn();
  Inventory* inventory = Inventory::instance();
  if (inventory) {
    for (const auto& handle : inventory->items) {
      auto* bud = dynamic_cast<MoonbloomBudItem*>(handle.get());
      if (!bud) continue;
      // A day back, or now when that would leave the range of dates.
      const bool fits = bud->timeOfBloom.Ticks() >= engine::TimeSpan::TicksPerDay;
      bud->SetTimeOfBloom(fits ? bud->timeOfBloom.AddDays(-1) : DateWrapper::Now());
    }
    // Removal waits until the loop is done, as it can change the list being walked. One hourglass
    // is taken, and having none is no obstacle to the bonuses.
    if (Item* hourglass = inventory->GetFirstItemWithId(u"hourglass")) inventory->RemoveItem(hourglass, 1);
  }
  SetHourglassUsed();
  ActorRun::TryToSaveProgress();
}

bool HourglassController::HasHourglassInInventory() {
  Inventory* inventory = Inventory::instance();
  return inventory && inventory->GetFirstItemWithId(u"hourglass") != nullptr;
}

// Only the presence of the key counts; its text is not read. Writing "false" would therefore still
// mean used, which is why ClearHourglassUsed deletes the key.
bool HourglassController::WasHourglassUsed() {
  return engine::PreferenceStore::Instance().HasKey(HOURGLASS_WAS_USED_KEY);
}

void HourglassController::SetHourglassUsed() {
  engine::PreferenceStore::Instance().SetString(HOURGLASS_WAS_USED_KEY, u"true");
}

void HourglassController::ClearHourglassUsed() {
  engine::PreferenceStore::Instance().DeleteKey(HOURGLASS_WAS_USED_KEY);
}

}  // namespace glyphrun
