// Opening a chest: the colour of its best flagged entry, one reward per entry with the halved
// ki crystals of a lost chest during "2xKi", and granting ki to the counter and items to the
// inventory before the chest is consumed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/World.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureItem.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {
namespace {

using Rarity = ItemData::Rarity::Type;

// Both count limits get the same value, so the size of a reward does not depend on a draw and the
// tests can expect exact numbers.
Data::ItemInTreasure Entry(std::u16string id, int32_t count, Rarity rarity = Rarity::Common, bool coloured = false) {
  Data::ItemInTreasure e;
  e.id = std::move(id);
  e.countMin = e.countMax = count;
  e.rarityType = rarity;
  e.showTreasureColor = coloured;
  return e;
}

class TreasureRewardsTest : public testing::Test {
 protected:
  void SetUp() override {
    // The resource counter is a singleton that outlives each test, so it is cleared before and
    // after. Without that, ki left over from elsewhere would add to the 10 expected below.
    InventoryResources::singleton().ClearProgress();
    protos.Add(u"{type:Item,id:ki_crystal}");
    protos.Add(u"{type:Item,id:ki}");
    protos.Add(u"{type:Weapon,id:sword}");
    protos.Add(u"{type:TreasureItem,id:chest}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  }
  void TearDown() override { InventoryResources::singleton().ClearProgress(); }
  // Relies on the chest prototype added in SetUp. The type and contents are set on the made item,
  // so the prototype needs neither.
  TreasureItem* Chest(TreasureItem::Type type, std::vector<Data::ItemInTreasure> entries) {
    auto* chest = dynamic_cast<TreasureItem*>(ItemFactory::MakeItem(u"chest"));
    chest->type = type;
    chest->itemsInTreasure = std::move(entries);
    return chest;
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
};

TEST_F(TreasureRewardsTest, TheChestTakesTheBestRarityOfItsFlaggedEntries) {
  // The Epic entry is better but not flagged, so the flagged Rare one decides. With no flagged
  // entry the answer is Common, as the next check shows.
  EXPECT_EQ(TreasureItem::FindBestRarityInItems(std::vector{Entry(u"sword", 1, Rarity::Rare, true),
                                                            Entry(u"sword", 1, Rarity::Epic, false)}),
            Rarity::Rare);
  EXPECT_EQ(TreasureItem::FindBestRarityInItems(std::vector{Entry(u"sword", 1, Rarity::Epic, false)}), Rarity::Common);
}

TEST_F(TreasureRewardsTest, DuringDoubleKiALostChestHalvesItsKiCrystals) {
  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<itemtest::ScriptedEvents>();
  struct Case {
    TreasureItem::Type type;
    bool event;
    int count;
  };
  // Halving needs both the lost chest and the event, and it rounds down: 5 / 2 = 2. The other two
  // cases each lack one condition and keep 5.
  for (const Case c : {Case{TreasureItem::Type::Lost, true, 2}, {TreasureItem::Type::Common, true, 5},
                       {TreasureItem::Type::Lost, false, 5}}) {
    events->active = c.event ? std::vector<std::u16string>{u"2xKi"} : std::vector<std::u16string>{};
    TreasureItem* chest = Chest(c.type, {Entry(u"ki_crystal", 5)});
    const std::vector<TreasureItem::Reward>& rewards = chest->MakeAllRewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].count, c.count) << static_cast<int>(c.type) << c.event;
    EXPECT_TRUE(rewards[0].isKiCrystal);
    // The mark follows the event alone, so the common chest carries it although its 5 crystals are
    // not halved.
    EXPECT_EQ(rewards[0].isDoubleKi, c.event);
  }
}

TEST_F(TreasureRewardsTest, GrantingPutsKiInTheCounterAndTheRestInTheInventory) {
  TreasureItem* chest = Chest(TreasureItem::Type::Common, {Entry(u"ki", 10), Entry(u"sword", 1)});
  // The chest has to be in the inventory before it is opened, or the final check that it was
  // consumed would prove nothing.
  inventory->AddItem(chest, 1, false);
  int opened = 0;
  // The subscription ends with this variable, which must stay alive until the rewards are granted.
  // The handler refers to the local counter, so it must not outlast the test.
  auto sub = TreasureItem::OnTreasureOpened.SubscribeScoped(
      [&](const std::u16string& id, const std::u16string&, const auto& items, const auto& amounts) {
        ++opened;
        EXPECT_EQ(id, u"chest");
        // Only the sword is reported as an item. The ki goes to the counter and appears neither
        // here nor in itemsGained.
        EXPECT_EQ(items.size(), 1u);
        EXPECT_EQ(amounts, std::vector<int32_t>{1});
      });
  chest->GrantRewards(chest->MakeAllRewards());
  EXPECT_EQ(InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi), 10);
  ASSERT_EQ(chest->itemsGained.size(), 1u);
  EXPECT_EQ(chest->itemsGained[0]->id, u"sword");
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(inventory->GetTreasures().empty()) << "the chest is consumed";
}

}  // namespace
}  // namespace glyphrun
