// Collecting pickups: a resource with its text over the hero, an item quietly or through the
// item-found flow, nothing at all, and an id no prototype answers; each pickup goes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ActorFixture.h"
#include "actors/Hero.h"
#include "engine/World.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemTestSupport.h"
#include "items/Pickup.h"

namespace glyphrun {
namespace {

using testing_support::ActorFixture;

class PickupTest : public ActorFixture {
 protected:
  void SetUp() override {
    ActorFixture::SetUp();
    WriteAsset("Bullets/Poke", "{type:Bullet,id:poke,velocity:0,tags:[melee]}");
    for (const char* fist : {"punch", "kick"}) {
      WriteAsset(std::string("Weapons/HandToHand/") + fist,
                 std::string("{type:Weapon,id:") + fist + ",handType:CannotEquip,bulletPrefab:Bullets/Poke}");
    }
    // After the fixture's reset of the world, which would take the factory with it.
    protos = std::make_unique<itemtest::Prototypes>();
    protos->Add(u"{type:Item,id:potion,displayName:Potion}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    StartRun(MakeQuest("{id:t,seconds:60}"));
    hero->floatingTextPrefab = "Texts/Floating";
  }

  Pickup* Put(const std::string& fields) {
    WriteAsset("Pickups/Test", "{type:Pickup,id:test" + fields + "}");
    return Spawn<Pickup>("Pickups/Test", hero->PositionX + 1);
  }

  std::unique_ptr<itemtest::Prototypes> protos;
  Inventory* inventory = nullptr;
};

TEST_F(PickupTest, AResourcePickupAddsItsUnitsAndShowsThemOverTheHero) {
  Pickup* pickup = Put(",resourceType:Stone,resourceAmount:3");
  pickup->ExecutePickUp(*hero);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone), 3);
  EXPECT_EQ(FloatingTexts(), std::vector<std::u16string>{u"3 Stones"});
  EXPECT_FALSE(pickup->Alive());
}

TEST_F(PickupTest, AnEmptyPickupShowsNothingAndStillGoes) {
  Pickup* pickup = Put(",resourceAmount:0");
  pickup->ExecutePickUp(*hero);
  EXPECT_TRUE(FloatingTexts().empty());
  EXPECT_FALSE(pickup->Alive());
}

TEST_F(PickupTest, AnItemPickupGrantsTheItemAndNeverItsResource) {
  Pickup* pickup =
      Put(",grantItemId:potion,grantAmount:3,showItemFoundDialog:False,resourceType:Wood,resourceAmount:5");
  int raised = 0;
  auto sub = Pickup::OnPickupItem.SubscribeScoped([&](Pickup* p, Item* item) {
    ++raised;
    EXPECT_EQ(p, pickup);
    EXPECT_EQ(item->id, u"potion");
  });
  // A quiet pickup is still a gain: what counts found items must hear of it.
  int gained = 0;
  auto gain = inventory->OnItemGained.SubscribeScoped([&](Item* item, int32_t count) {
    if (item && item->id == u"potion") gained += count;
  });
  pickup->ExecutePickUp(*hero);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(gained, 3);
  ASSERT_TRUE(inventory->HasItemById(u"potion"));
  EXPECT_EQ(inventory->GetFirstItemWithId(u"potion")->count, 3);
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Wood), 0);
  EXPECT_EQ(FloatingTexts(), std::vector<std::u16string>{u"+3 Potion"});
  EXPECT_FALSE(pickup->Alive());
}

TEST_F(PickupTest, AnUnknownItemGivesNothingAndThePickupStillGoes) {
  Pickup* pickup = Put(",grantItemId:no_such_item");
  pickup->ExecutePickUp(*hero);
  EXPECT_FALSE(inventory->HasItemById(u"no_such_item"));
  EXPECT_FALSE(pickup->Alive());
}

}  // namespace
}  // namespace glyphrun
