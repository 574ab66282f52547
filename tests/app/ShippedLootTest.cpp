// Loot in the shipped game, in process: the first location's pickups and a foe's chest are
// collected and reach the inventory; a shipped weapon's base stat and a gem in it change the hero;
// the road's weapons with abilities of their own do what they say in a hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "abilities/AbilityClock.h"
#include "actors/BuffTenacious.h"
#include "actors/BuffVampiricStatMod.h"
#include "actors/CharacterSpawning.h"
#include "actors/Damage.h"
#include "actors/DashStatMod.h"
#include "actors/Enemy.h"
#include "actors/GrapplingHookBullet.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "app/ShippedGameHarness.h"
#include "engine/Templates.h"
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
  // A shipped weapon at level 1, held by the hero of the running level.
  Weapon* Held(const char16_t* id) {
    Item* made = ItemFactory::MakeItemWithLevelAndAbilities(id, 1, ItemData::Element::Stone, 0, std::nullopt,
                                                            std::nullopt, std::nullopt, true);
    auto* weapon = dynamic_cast<Weapon*>(Inventory::singleton()->AddItem(made, 1, false));
    EXPECT_NE(weapon, nullptr) << engine::Utf16ToUtf8(id);
    if (weapon) machine().hero->Equip(weapon);
    return weapon;
  }
  // A foe `dx` columns ahead of the hero, on its row; the level's other foes stand far behind.
  Enemy* FoeAhead(int32_t dx) {
    Hero* hero = machine().hero.get();
    for (const engine::Handle<Enemy>& e : machine().level->enemies)
      if (Enemy* other = e.get()) other->PositionX = hero->PositionX - 60;
    engine::GameObject* object = engine::Templates::Instantiate("Enemies/acronian_scout");
    auto* foe = object ? object->GetComponent<Enemy>() : nullptr;
    EXPECT_NE(foe, nullptr);
    if (!foe) return nullptr;
    foe->PositionX = hero->PositionX + dx;
    foe->PositionY = hero->PositionY;
    foe->PositionZ = hero->PositionZ;
    EXPECT_TRUE(CharacterSpawning::AddToLevel(*foe));
    return foe;
  }
  template <class T>
  static T* Bears(const Character& c, std::u16string_view id = {}) {
    if (!c.statModController) return nullptr;
    for (const engine::Handle<StatModifier>& h : c.statModController->statModifiers) {
      auto* m = dynamic_cast<T*>(h.get());
      if (m && !m->done && (id.empty() || m->id == id)) return m;
    }
    return nullptr;
  }
  // A hit of `weapon`'s own bullet, dealt by `owner`, on `target`, as the level reports it.
  static void Hit(Weapon& weapon, Character& owner, Character& target) {
    weapon.Attack(&target, false);
    Bullet* bullet = weapon.MakeBullet();
    ASSERT_NE(bullet, nullptr);
    Damage dmg;
    dmg.amount = 2;
    dmg.Owner = engine::Handle<Character>(&owner);
    dmg.bullet = engine::Handle<Bullet>(bullet);
    Character::OnCharacterTookDamage.Raise(&target, dmg);
    engine::World::Get().Destroy(&bullet->gameObject());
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

// The dashing shield in a hand carries the hero at the foe it marks: from 12 columns it lands 3
// short, the foe is stunned for the dash's second and gives a point of armour; taken off, no dash.
TEST_F(ShippedLootTest, TheDashingShieldCarriesItsHolderAtTheMarkedFoe) {
  StartANewGame();
  AbilityClock::ResetForTests();
  Hero* hero = machine().hero.get();
  Weapon* shield = Held(u"dashing_shield");
  ASSERT_NE(shield, nullptr);
  DashStatMod* dash = Bears<DashStatMod>(*hero);
  ASSERT_NE(dash, nullptr);
  EXPECT_EQ(dash->sourceItem.get(), shield);
  hero->lookDirection = Character::LookDirection::Right;
  Enemy* foe = FoeAhead(12);
  ASSERT_NE(foe, nullptr);
  hero->AI()->targetEnemy = engine::Handle<Enemy>(foe);
  const int32_t from = hero->PositionX;
  const float armour = hero->Armor;
  dash->UpdateTic();
  EXPECT_EQ(hero->PositionX, from + 9);
  StatModifier* stun = Bears<StatModifier>(*foe, u"stun");
  ASSERT_NE(stun, nullptr);
  EXPECT_EQ(stun->ticDuration, 30);
  EXPECT_FLOAT_EQ(hero->Armor, armour + 1);
  hero->Unequip(shield);
  EXPECT_EQ(Bears<DashStatMod>(*hero), nullptr);
  AbilityClock::ResetForTests();
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The bat fang's own hits make its holder vampiric, another weapon's do not; the chain flail's
// holder turns tenacious at any hit it deals, not at one it takes.
TEST_F(ShippedLootTest, TheFangAndTheFlailBuffTheirHolderAtTheHitsTheySay) {
  StartANewGame();
  Hero* hero = machine().hero.get();
  Enemy* foe = FoeAhead(20);
  ASSERT_NE(foe, nullptr);
  Item* made = ItemFactory::MakeItemWithLevelAndAbilities(u"sword", 1, ItemData::Element::Stone, 0,
                                                          std::nullopt, std::nullopt, std::nullopt, true);
  auto* sword = dynamic_cast<Weapon*>(Inventory::singleton()->AddItem(made, 1, false));
  ASSERT_NE(sword, nullptr);

  Weapon* fang = Held(u"bat_fang");
  ASSERT_NE(fang, nullptr);
  Hit(*sword, *hero, *foe);
  EXPECT_EQ(Bears<BuffVampiricStatMod>(*hero), nullptr) << "another weapon's hit";
  Hit(*fang, *hero, *foe);
  EXPECT_NE(Bears<BuffVampiricStatMod>(*hero), nullptr);
  hero->Unequip(fang);

  Weapon* flail = Held(u"chain_flail");
  ASSERT_NE(flail, nullptr);
  Hit(*sword, *foe, *hero);
  EXPECT_EQ(Bears<BuffTenacious>(*hero), nullptr) << "a hit the holder takes";
  Hit(*sword, *hero, *foe);
  EXPECT_NE(Bears<BuffTenacious>(*hero), nullptr) << "any hit the holder deals";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

// The frost crossbow looses frost bolts from the moment it is made, in a hand or not; a plain
// crossbow keeps its bolts.
TEST_F(ShippedLootTest, TheFrostCrossbowLoosesFrostBolts) {
  StartANewGame();
  Hero* hero = machine().hero.get();
  Enemy* foe = FoeAhead(8);
  ASSERT_NE(foe, nullptr);
  for (const auto& [id, frost] : {std::pair{u"frost_crossbow", true}, std::pair{u"crossbow", false}}) {
    SCOPED_TRACE(engine::Utf16ToUtf8(id));
    Weapon* bow = Held(id);
    ASSERT_NE(bow, nullptr);
    bow->Attack(foe, true);
    Bullet* bolt = bow->MakeBullet();
    ASSERT_NE(bolt, nullptr);
    EXPECT_EQ(dynamic_cast<FrostWandBullet*>(bolt) != nullptr, frost);
    EXPECT_EQ(bolt->weapon(), bow);
    engine::World::Get().Destroy(&bolt->gameObject());
    hero->Unequip(bow);
  }
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
