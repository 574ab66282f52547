// Loot in the shipped game, in process: the first location's pickups and a foe's chest are
// collected and reach the inventory; a shipped weapon's base stat and a gem in it change the hero.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "app/ShippedGameHarness.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/ItemFactory.h"
#include "items/ItemTrace.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"

namespace glyphrun {
namespace {

class ShippedLootTest : public ShippedGameHarness {
 protected:
  bool BackOnATab() {
    const State s = state();
    return !machine().isTransitioning && (s == State::QuestScreen || s == State::ItemScreen);
  }
};

TEST_F(ShippedLootTest, TheFirstLocationsPickupsReachTheInventory) {
  std::vector<std::string> trace;
  ItemTrace::sink = [&](const std::string& line) { trace.push_back(line); };
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  EXPECT_GE(InventoryResources::singleton().GetResourceOfType(Data::Resource::Stone), 5);
  EXPECT_TRUE(Inventory::singleton()->HasItemById(u"ki_crystal"));
  auto has = [&](const std::string& part) {
    for (const std::string& line : trace) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("item pickup: Stone 5"));
  EXPECT_TRUE(has("item pickup: ki_crystal 1"));
  EXPECT_TRUE(has("item added: ki_crystal 1"));
  // A foe's chest of the location's collection is dropped, taken and lands in the inventory.
  EXPECT_TRUE(has("item drop: rocky_plateau_drops ")) << trace.size();
  EXPECT_TRUE(has("item added: treasure_"));
  EXPECT_FALSE(Inventory::singleton()->GetTreasures().empty());
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedLootTest, AWeaponsBaseStatAndAQuartzInItChangeTheHero) {
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  Hero* hero = machine().hero.get();
  ASSERT_NE(hero, nullptr);
  Item* made = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 1, ItemData::Element::Stone, 0,
                                                          std::nullopt, std::nullopt, std::nullopt, true);
  ASSERT_NE(made, nullptr);
  auto* sword = dynamic_cast<Weapon*>(Inventory::singleton()->AddItem(made, 1, false));
  ASSERT_NE(sword, nullptr);
  // The damage base stat folds into the sword's hits: 1 + 0.5 at level 1, halves to even.
  Damage probe;
  probe.amount = 4;
  sword->ForEachStatModController([&](StatModController& c) { c.ModDamage(probe, nullptr); });
  EXPECT_EQ(probe.amount, 6);

  const int32_t before = hero->MaxHitpoints;
  sword->SetGemstone(ItemData::Gemstone{u"quartz_gem", 8, std::nullopt}, 2);
  hero->Equip(sword);
  ASSERT_TRUE(hero->IsEquipped(sword));
  hero->UpdateHitpoints();
  EXPECT_EQ(hero->MaxHitpoints, before + 12);
  hero->Unequip(sword);
  hero->UpdateHitpoints();
  EXPECT_EQ(hero->MaxHitpoints, before);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// A gem's ability on the hero stays through the next run's start, whose cleanse ends the
// buffs and debuffs: before, it ended the equipped items' own modifiers with them.
TEST_F(ShippedLootTest, AGemsAbilityOnTheHeroOutlastsTheNextRunsStart) {
  StartANewGame();
  Hero* hero = machine().hero.get();
  ASSERT_NE(hero, nullptr);
  Item* made = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 1, ItemData::Element::Stone, 0,
                                                          std::nullopt, std::nullopt, std::nullopt, true);
  auto* sword = dynamic_cast<Weapon*>(Inventory::singleton()->AddItem(made, 1, false));
  ASSERT_NE(sword, nullptr);
  sword->SetGemstone(ItemData::Gemstone{u"quartz_gem", 8, std::nullopt}, 2);
  hero->Equip(sword);
  const auto gemmed = [&] {
    hero->UpdateHitpoints();
    const int32_t with = hero->MaxHitpoints;
    hero->Unequip(sword);
    hero->UpdateHitpoints();
    const int32_t without = hero->MaxHitpoints;
    hero->Equip(sword);
    return with - without;
  };
  ASSERT_EQ(gemmed(), 12);
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"caustic_caves"));
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
  ASSERT_TRUE(hero->IsEquipped(sword));
  EXPECT_EQ(gemmed(), 12);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// A Skullnata chest opens with one resource among its rewards; each resource id must be an
// item of the shipped game, or the chest logs an error and the resource is lost.
TEST_F(ShippedLootTest, AChestsResourceRewardsReachTheResources) {
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  using R = Data::Resource;
  const std::pair<const char16_t*, R> resources[] = {
      {u"ki", R::Xi}, {u"stone", R::Stone}, {u"wood", R::Wood}, {u"tar", R::Tar}, {u"bronze", R::Bronze}};
  InventoryResources& store = InventoryResources::singleton();
  for (const auto& [id, resource] : resources) {
    SCOPED_TRACE(engine::Utf16ToUtf8(id));
    const int64_t before = store.GetResourceOfType(resource);
    Data::ItemInTreasure entry;
    entry.id = id;
    entry.countMin = entry.countMax = 17;
    TreasureItem* chest = TreasureFactory::singleton()->MakeTreasureItem(
        u"", u"skullnata", {}, std::vector<Data::ItemInTreasure>{entry});
    ASSERT_NE(chest, nullptr);
    chest = dynamic_cast<TreasureItem*>(Inventory::singleton()->AddItem(chest, 1, false));
    ASSERT_NE(chest, nullptr);
    chest->GrantRewards(chest->MakeAllRewards());
    EXPECT_EQ(store.GetResourceOfType(resource), before + 17);
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The crypt gate's treasure game may give a bone chest: it must be an item with its picture.
TEST_F(ShippedLootTest, TheCryptGatesBoneChestIsAChestWithItsPicture) {
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  TreasureItem* chest = TreasureFactory::singleton()->MakeTreasureItem(u"", u"bone", {}, std::nullopt);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->type, TreasureItem::Type::Bone);
  EXPECT_NE(chest->GetIcon(), nullptr);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
