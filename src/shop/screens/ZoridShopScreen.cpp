// The crystal shop's balance, its free daily crystal and how leaving it ends the visit.
#include "shop/screens/ZoridShopScreen.h"

#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "render/audio/SfxController.h"
#include "shop/screens/GateShopSlot.h"

namespace glyphrun {

int32_t ZoridShopScreen::Balance() const {
  const Inventory* inventory = Inventory::singleton();
  const Item* held = inventory ? inventory->GetFirstItemWithId(u"ki_crystal") : nullptr;
  return held ? static_cast<int32_t>(held->count) : 0;
}

void ZoridShopScreen::WriteBalanceLabel() {
  RollingCount::WriteLabel(balanceLabel, u"\u2666 ", 1, engine::Color{1, 0, 1, 1}, balance.shown);
}

bool ZoridShopScreen::HandleOwnEntry(GateShopSlot& slot) {
  // The free crystal goes by the entry's id alone, whatever its price.
  if (!slot.entry || slot.entry->id != FREE_CRYSTAL_ID) return false;
  Inventory* inventory = Inventory::singleton();
  Item* crystal =
      inventory ? inventory->MakeReward(u"ki_crystal", 1, ItemData::Element::Stone, 0, false) : nullptr;
  if (!crystal) {
    Utils::LogError(u"ZoridShopScreen: the free crystal could not be made.");
    return true;
  }
  (void)inventory->GainItem(crystal, 1, true);
  slot.entry->amountPurchased += 1;
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(u"buy");
  UpdateContents();
  OnDailyCrystal.Raise();
  return true;
}

void ZoridShopScreen::LeaveByBack() {
  if (CurrentLocationId() == NO_RESTOCK_LOCATION) {
    // The location goes on; the slide-out glides the camera back.
    SetState(State::SlideOut);
    return;
  }
  SetState(State::Leaving);
  if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
}

}  // namespace glyphrun
