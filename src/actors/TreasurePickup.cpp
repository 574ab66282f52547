// Taking a chest lying in a location: it becomes a chest item unless too many are carried.
#include "actors/TreasurePickup.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/ItemTrace.h"
#include "items/TreasureItem.h"
#include "render/audio/SfxController.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

void TreasurePickup::ExecutePickUp(Hero& /*whoIsPickingUp*/) {
  const Inventory* inventory = Inventory::singleton();
  const bool taken = !inventory || !inventory->IsAtTreasurelimit() ||
                     TreasureItem::FindBestRarityInItems(itemsInTreasure) > ItemData::Rarity::Type::Common ||
                     HasTag(u"quest");
  if (taken) {
    PlayPickupSound();
    Item* made = grantItemId.empty() ? nullptr : ItemFactory::MakeItem(grantItemId);
    auto* chest = dynamic_cast<TreasureItem*>(made);
    if (chest) {
      // The contents the drop rolled travel with the chest, so nothing is lost.
      chest->itemsInTreasure = itemsInTreasure;
      ItemTrace::Pickup(grantItemId, 1);
      const ActorRun::Game& run = ActorRun::Running();
      Item* owned = run.addItemFromPickup ? run.addItemFromPickup(chest, 1, true) : chest;
      FirePickupEvent(owned);
    } else if (made) {
      Utils::LogError(u"The treasure pickup grants " + grantItemId + u", which is no treasure item");
      engine::World::Get().Destroy(&made->gameObject());
    }
  } else {
    if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(u"error");
    ShowFloatingText(Te::xt(u"TOO MANY TREASURES"), ColorConstants::red, 0);
    deathDurationTics = 60;
  }
  if (Alive()) Die(DeathReason::DecorationCleanup);
}

}  // namespace glyphrun
