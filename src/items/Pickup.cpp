// Collecting a pickup: its sound, the item or resource it grants, the text over the hero.
#include "items/Pickup.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "foundation/core/EnumNames.h"
#include "foundation/records/ResourceTexts.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemTrace.h"
#include "render/audio/SfxController.h"

namespace glyphrun {

// Turns a collected actor into a gain for the player. A non-empty grantItemId makes it an item
// pickup, and the resource fields are then ignored; otherwise the resource is paid out. Collecting
// runs in a fixed order: sound, grant, announcement, event, then death, so listeners of the event
// still see a pickup that has not died from being collected.
void Pickup::ReadFields(const engine::TemplateFields& f) {
  Character::ReadFields(f);
  ActorFields::ReadEnum(f, "resourceType", resourceType);
  resourceAmount = f.Int("resourceAmount", resourceAmount);
  grantItemId = f.String("grantItemId", grantItemId);
  grantAmount = f.Int("grantAmount", grantAmount);
  grantLevel = f.Int("grantLevel", grantLevel);
  ActorFields::ReadEnum(f, "grantItemElement", grantItemElement);
  sfxOnPickup = f.String("sfxOnPickup", sfxOnPickup);
  showItemFoundDialog = f.Bool("showItemFoundDialog", showItemFoundDialog);
}

void Pickup::Start() {
  Character::Start();
  // A negative value means the template set no order of its own; 0 and above are kept.
  if (sortTiebreaker < 0) sortTiebreaker = 7;
}

void Pickup::PlayPickupSound() const {
  if (sfxOnPickup.empty()) return;
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(sfxOnPickup);
}

void Pickup::ExecutePickUp(Hero& whoIsPickingUp) {
  PlayPickupSound();
  if (!grantItemId.empty()) {
    // Without an inventory no reward is made, and the branch below is skipped like for an unknown
    // id.
    Inventory* inventory = Inventory::singleton();
    Item* reward =
        inventory ? inventory->MakeReward(grantItemId, grantLevel, grantItemElement, 0, false) : nullptr;
    // An id no prototype answers gives nothing; the pickup still goes.
    if (reward) {
      ItemTrace::Pickup(grantItemId, grantAmount);
      const ActorRun::Game& run = ActorRun::Running();
      if (showItemFoundDialog && run.addItemFromPickup) {
        // The run's hook takes over both adding and announcing. Its return value replaces the
        // pointer, because the item that ends up held may be another object than the one made
        // above.
        reward = run.addItemFromPickup(reward, grantAmount, false);
      } else {
        // Loot is a gain: what counts found items (event objectives, goals) hears of it.
        reward = inventory->GainItem(reward, grantAmount, true);
        // GainItem's result is checked for null here, so the text then shows the amount without a
        // name.
        whoIsPickingUp.ShowFloatingText(
            u"+" + ToText(grantAmount) + u" " + (reward ? reward->GetName() : u""), 0);
      }
      FirePickupEvent(reward);
    }
  } else {
    // The amount is passed on whatever its sign, but only a gain above 0 is traced and shown over
    // the hero.
    InventoryResources::singleton().AddResourceOfType(resourceType, resourceAmount);
    if (resourceAmount > 0) {
      ItemTrace::Pickup(EnumToName(resourceType), resourceAmount);
      whoIsPickingUp.ShowFloatingText(ResourceTexts::GetResourceCostFormatted(resourceType, resourceAmount), 0);
    }
  }
  // The grant may already have ended this actor, and dying twice is avoided by the check.
  if (Alive()) Die(DeathReason::DecorationCleanup);
}

// The event is static, so one subscription hears every pickup; the first argument tells which one.
void Pickup::FirePickupEvent(Item* item) {
  OnPickupItem.Raise(this, item);
}

}  // namespace glyphrun
