// The elemental staffs and wands as the shipped start-up loads them: the plain staff and wand
// name a hidden item per element, each hidden item carries the ability of its element with
// every stat it reads and reverts to its plain item, a chest of the last four locations' drops
// holds it, and in a headless run a hidden wand and staff fire from the HUD for their armour.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "abilities/StaffActivatedAbilities.h"
#include "abilities/StaffActivationState.h"
#include "abilities/WandActivatedAbilities.h"
#include "actors/Enemy.h"
#include "actors/HiddenMaxLevelAbilities.h"
#include "actors/HiddenMaxLevelRevert.h"
#include "actors/StatModController.h"
#include "app/ShippedGameHarness.h"
#include "engine/GameObject.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/ItemFactory.h"
#include "items/TreasureFactory.h"
#include "items/TreasureItem.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {
namespace {

// Checks the hidden staffs and wands first as loaded data and then in play. Both tests start a new
// game and let its first run end before they touch items. The first follows an item from its plain
// form through a reroll, its ability and stats, the way back, and the chest that drops it. The
// second equips a fire staff and an ice wand, enters a location and fires them through the HUD,
// setting the hero's armour before each try. HasModifier then tells whether the effect landed on
// the foes or the hero.
class ShippedStaffsWandsTest : public ShippedGameHarness {
 protected:
  // Looks for an active modifier by id. A character without a controller has none, and a modifier
  // marked done does not count even while it is still in the list.
  static bool HasModifier(const Character& c, std::u16string_view id) {
    if (const StatModController* controller = c.statModController.get()) {
      for (const auto& m : controller->statModifiers)
        if (m && m->id == id && !m->done) return true;
    }
    return false;
  }
};

// A function template, so that each Is<T> has the plain function pointer type that the Case table
// stores. It accepts T and classes derived from it.
template <class T>
bool Is(const WeaponActivatedAbility& a) {
  return dynamic_cast<const T*>(&a) != nullptr;
}

TEST_F(ShippedStaffsWandsTest, EveryHiddenStaffAndWandLoadsWithItsAbilityAndDropsFromItsLocation) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  // One row per element. An empty stat list means there is no stat to check for that weapon. The
  // location serves as the prefix of both the drop collection id and the treasure id.
  struct Case {
    const char16_t* element;
    bool (*staffKind)(const WeaponActivatedAbility&);
    std::vector<std::u16string> staffStats;
    bool (*wandKind)(const WeaponActivatedAbility&);
    std::vector<std::u16string> wandStats;
    const char16_t* location;
  } cases[] = {
      {u"aether",
       Is<StaffActivatedAbilityAether>,
       {u"range_increase", u"debuff_duration"},
       Is<WandActivatedAbilityAether>,
       {u"percentage_damage"},
       u"undead_crypt"},
      {u"stone", Is<StaffActivatedAbilityStone>, {}, Is<WandActivatedAbilityStone>, {}, u"undead_crypt"},
      {u"fire",
       Is<StaffActivatedAbilityFire>,
       {u"buff_duration", u"attack_speed", u"dot_damage"},
       Is<WandActivatedAbilityFire>,
       {u"ability_damage"},
       u"bronze_mine"},
      {u"poison",
       Is<StaffActivatedAbilityPoison>,
       {u"buff_duration", u"buff_damage_amplification"},
       Is<WandActivatedAbilityPoison>,
       {u"weaken_strength", u"weaken_duration"},
       u"bronze_mine"},
      {u"ice",
       Is<StaffActivatedAbilityIce>,
       {u"buff_duration"},
       Is<WandActivatedAbilityIce>,
       {u"ability_duration"},
       u"icy_ridge"},
      {u"vigor",
       Is<StaffActivatedAbilityVigor>,
       {u"buff_duration"},
       Is<WandActivatedAbilityVigor>,
       {},
       u"temple"},
  };
  TreasureFactory* treasures = TreasureFactory::singleton();
  ASSERT_NE(treasures, nullptr);
  const std::vector<std::u16string> shiny = TreasureFactory::MakeListOfPossibleShinyItemIds();
  EXPECT_NE(std::find(shiny.begin(), shiny.end(), u"socketed_staff"), shiny.end())
      << "the shiny chest names it";
  for (const char16_t* plain : {u"socketed_staff", u"wand"}) {
    Item* item = ItemFactory::MakeItem(plain);
    ASSERT_NE(item, nullptr) << engine::U8(plain);
    const auto* hidden = item->gameObject().GetComponent<HiddenMaxLevelAbilities>();
    ASSERT_NE(hidden, nullptr);
    // Six replacements, matching the six element rows above; a new element has to change both.
    EXPECT_EQ(hidden->replacementPrefabs.size(), 6u);
  }
  // At the maximum level a reroll turns the plain item into the hidden one of its element.
  for (const char16_t* plain : {u"socketed_staff", u"wand"}) {
    Item* item = nullptr;
    // Doubles the level until the displayed level reaches the maximum: 1, 2, 4 and so on. The last
    // level tried is 8388608 (2 to the 23rd), since 2 to the 24th ends the loop, far from an int32
    // overflow.
    for (int32_t level = 1; level < (1 << 24); level *= 2) {
      // The element given here decides the outcome of the reroll below, which is why the expected
      // ids end in "poison".
      item = ItemFactory::MakeItemWithLevelAndAbilities(plain, level, ItemData::Element::Poison, 3, ItemData::Rarity(3),
                                                        std::nullopt, std::nullopt, true);
      ASSERT_NE(item, nullptr);
      if (ItemFactory::GetLevelDisplayIntegerForItem(*item) >= ItemFactory::MAX_DISPLAY_LEVEL) break;
    }
    // The loop can also end by running out of levels, so the last item is checked again before it
    // is rerolled.
    ASSERT_GE(ItemFactory::GetLevelDisplayIntegerForItem(*item), ItemFactory::MAX_DISPLAY_LEVEL);
    Item* rerolled = ItemFactory::RerollEnchantment(*item);
    ASSERT_NE(rerolled, nullptr);
    // The name is wrapped in a string because comparing the raw pointer with a literal would
    // compare addresses, not text.
    EXPECT_EQ(rerolled->id, std::u16string(plain) == u"wand" ? u"wand_hidden_poison" : u"socketed_staff_hidden_poison");
    EXPECT_TRUE(rerolled->hasEverShownHiddenMaxLevelAbility);
  }
  for (const Case& c : cases) {
    for (const bool staff : {true, false}) {
      const std::u16string e(c.element);
      // Builds the hidden id, for example "socketed_staff_hidden_fire" or "wand_hidden_fire". The
      // element is a string object so that + joins it to the literal chosen by the conditional.
      const std::u16string id = (staff ? u"socketed_staff_hidden_" : u"wand_hidden_") + e;
      SCOPED_TRACE(engine::U8(id));
      Item* item = ItemFactory::MakeItem(id);
      ASSERT_NE(item, nullptr);
      // The lookup uses the base class, so it finds whichever ability the item carries; the next
      // check then tells whether it is the right kind.
      const auto* ability = item->gameObject().GetComponent<WeaponActivatedAbility>();
      ASSERT_NE(ability, nullptr);
      EXPECT_TRUE((staff ? c.staffKind : c.wandKind)(*ability));
      EXPECT_EQ(ability->GetId(), (staff ? u"staff_" : u"wand_") + e);
      // This cost of 5 is what the run in the next test relies on when it expects 12 armour to
      // drop to 7.
      EXPECT_FLOAT_EQ(dynamic_cast<const ElementalWeaponAbility*>(ability)->armorCost, 5);
      for (const std::u16string& stat : staff ? c.staffStats : c.wandStats)
        EXPECT_GT(ability->ComputeStatWithId(stat), 0) << engine::U8(stat);
      EXPECT_GT(ability->ComputeCooldown(), 0);
      EXPECT_NE(ability->GetIcon(), nullptr);
      const auto* revert = item->gameObject().GetComponent<HiddenMaxLevelRevert>();
      ASSERT_NE(revert, nullptr);
      EXPECT_EQ(revert->rerollBackToItemId, staff ? u"socketed_staff" : u"wand");
      EXPECT_NE(item->GetName().find(u"tid_"), 0u) << "the name is a text of the sheet";

      // For the fire row this gives "bronze_mine_staff_fire", to be found in the collection
      // "bronze_mine_drops".
      const std::u16string treasureId = std::u16string(c.location) + (staff ? u"_staff_" : u"_wand_") + e;
      const auto collection = treasures->treasureCollectionsById.find(std::u16string(c.location) + u"_drops");
      ASSERT_NE(collection, treasures->treasureCollectionsById.end());
      bool listed = false;
      // A collection without drops is read as an empty list and fails at the check after the loop.
      for (const auto& drop : collection->second.drops.value_or(std::vector<Data::TreasureDrop>{}))
        listed |= drop.treasureId == treasureId;
      EXPECT_TRUE(listed) << engine::U8(treasureId);
      const auto treasure = treasures->GetTreasureWithId(treasureId);
      ASSERT_TRUE(treasure && treasure->items);
      // The chest is filled with the treasure's own items, so opening it proves that the drop
      // leads to the hidden item and not just that the id is listed.
      TreasureItem* chest = treasures->MakeTreasureItem(u"mushroom_shop", u"treasure_1", {}, treasure->items);
      EXPECT_EQ(treasure->type, TreasureItem::Type::Common);
      ASSERT_NE(chest, nullptr);
      const auto& rewards = chest->MakeAllRewards();
      // Exactly one reward is required, so the id check on the first one covers the entire
      // content.
      ASSERT_EQ(rewards.size(), 1u);
      ASSERT_NE(rewards[0].item, nullptr);
      EXPECT_EQ(rewards[0].item->id, id);
    }
  }
  // Turns each logged error into a failure of its own, so one run shows them all.
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

TEST_F(ShippedStaffsWandsTest, AHiddenWandAndStaffFireFromTheHudInAHeadlessRunForTheirArmour) {
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  GiveAndEquip(u"socketed_staff_hidden_fire");
  // The pointer returned by AddItem is the one that gets equipped, as it stands for the item in
  // the inventory.
  auto* wandItem = dynamic_cast<Weapon*>(
      Inventory::singleton()->AddItem(ItemFactory::MakeItem(u"wand_hidden_ice"), 1, false));
  ASSERT_NE(wandItem, nullptr);
  machine().hero->EquipLeft(wandItem);
  machine().HandleOnQuestSelected(QuestController::singleton()->GetQuestById(u"rocky_plateau"));
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 600));
  Hero* hero = machine().hero.get();
  // The weapons are read back from the hero's hands once the run is playing, and their ids
  // confirmed, instead of relying on pointers taken before the location started.
  auto* staff = dynamic_cast<Weapon*>(hero->RightHand());
  auto* wand = dynamic_cast<Weapon*>(hero->LeftHand());
  ASSERT_TRUE(staff && wand);
  ASSERT_EQ(staff->id, u"socketed_staff_hidden_fire");
  ASSERT_EQ(wand->id, u"wand_hidden_ice");
  auto* fire = staff->gameObject().GetComponent<StaffActivatedAbilityFire>();
  auto* ice = wand->gameObject().GetComponent<WandActivatedAbilityIce>();
  ASSERT_TRUE(fire && ice);
  AbilityActivationHUD* hud = machine().abilityActivationHUD.get();
  ASSERT_NE(hud, nullptr);

  // Zero armour lies below the cost of 5, so the ability must report itself disabled.
  hero->Armor = 0;
  EXPECT_FALSE(ice->IsEnabled()) << "no armour, no firing";
  float armorLeft = -1;
  std::vector<Enemy*> inReach;
  // The HUD ignores firings in the run's first tics.
  ASSERT_TRUE(RunUntil(
      [&] {
        // Raises the maximum to at least 20 so that it leaves room for 12. Armour is set again on
        // each try, so earlier tries cannot affect the result.
        hero->MaxArmor = std::max(hero->MaxArmor, 20.0f);
        hero->Armor = 12;
        // Foes are collected just before the firing, so the list from the successful try holds
        // those the stun should reach.
        inReach = WandActivatedAbility::FoesInReach(WandActivatedAbilityIce::RANGE, false);
        // An accepted firing that leaves the ability waiting does not count, and the next frame
        // tries again.
        if (!hud->FireAbilityWithId(u"wand_ice", true) || ice->IsWaiting()) return false;
        // Read inside the condition, right after the firing, so no later frame can alter it: 12
        // minus 5 leaves 7.
        armorLeft = hero->Armor;
        return true;
      },
      600));
  EXPECT_FLOAT_EQ(armorLeft, 7);
  EXPECT_TRUE(ice->IsCurrent(ice->superAttackL)) << "the left hand's super attack";
  EXPECT_FALSE(inReach.empty()) << "the run opens with foes ahead";
  for (Enemy* foe : inReach) EXPECT_TRUE(HasModifier(*foe, WandActivatedAbilityIce::STUN_ID));
  // The left hand must return to its normal attack before the staff is tried.
  ASSERT_TRUE(RunUntil([&] { return ice->IsCurrent(*ice->defaultAttackLeft); }, 600));

  ASSERT_TRUE(RunUntil(
      [&] {
        hero->Armor = 12;
        return hud->FireAbilityWithId(u"staff_fire", true) && !fire->IsWaiting();
      },
      600));
  EXPECT_TRUE(HasModifier(*hero, u"buff_infernal"));
  // The limit is five frames because the firing itself should bring on this state.
  ASSERT_TRUE(RunUntil([this] { return state() == State::PlayAbilityActivated; }, 5))
      << "the staff's state runs";
  ASSERT_TRUE(RunUntil([this] { return state() == State::Playing; }, 120));
  EXPECT_TRUE(fire->IsCurrent(fire->defaultAttack)) << "the swing played out while the level stood still";
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
