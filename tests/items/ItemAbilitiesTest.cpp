// Which abilities an item's enchantments boost, when an ability applies (the chance to apply),
// and the abilities of gems: their values, their made ids and their removal.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "abilities/WeaponActivatedAbility.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "foundation/core/Format.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "items/ItemTestSupport.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

using Ability = ItemData::Ability;

// Builds items from prototype text, gives them enchantments or gems with fixed seeds, loads their
// abilities, and checks which entries were boosted or applied. SetUp resets the game's statics and
// then reads the two named abilities that the prototypes and gems refer to, so that order matters.
// Enchantments have to be set before LoadAbilities, which picks the boosted indices, whereas gems
// set afterwards update the list by themselves. Whether an ability took effect is read from the
// modifiers on the item's own StatModController.
class ItemAbilitiesTest : public testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    protos.factory->ReadAbilities(
        u"{abilities:[{id:known,stat:{type:CritChance,baseValue:1,canBeEnchanted:True}},"
        u"{id:your_attacks_damage,applyWhen:Equip,applyTo:Character,stat:{type:Damage,baseValue:2,levelMult:"
        u"1}}]}");
  }
  void TearDown() override { ResetGameStatics(); }

  // Each a prototype of its own id.
  Item* Make(std::u16string_view fields) {
    // The counter gives thing0, thing1 and so on, so a new prototype never shares an id with one
    // the test added before.
    const std::u16string id = u"thing" + ToText(made_++);
    // The fields are spliced in right after the id, so a text that isn't empty has to begin with
    // its own comma.
    protos.Add(u"{type:Item,id:" + id + std::u16string(fields) + u"}");
    return ItemFactory::MakeItem(id);
  }

  static ItemData::Rarity Seeded(int32_t seed) {
    ItemData::Rarity r(ItemData::Rarity::Type::Rare);
    // The seed is set by hand instead of rolled, so each test can work out beforehand which index
    // gets the boost.
    r.selectedStatSeed = seed;
    return r;
  }

  static std::u16string Stat(bool enchantable, std::u16string_view more = u"") {
    // As with Make, extra members are appended inside the braces and need a leading comma.
    return u"{type:Damage,baseValue:1,canBeEnchanted:" + std::u16string(enchantable ? u"True" : u"False") +
           std::u16string(more) + u"}";
  }

  itemtest::Prototypes protos;
  itemtest::LogLines log;

 private:
  int32_t made_ = 0;
};

TEST_F(ItemAbilitiesTest, TheSeedsOfTheEnchantmentsPickTheBoostedIndices) {
  const struct {
    int32_t seed;
    // With three entries the first index equals the seed's remainder: 7 and 4 give 1, and 9 gives
    // 0. The second enchantment takes the entry after it, so the two never boost the same one
    // here.
    int32_t i1, i2;
  } cases[] = {{7, 1, 2}, {4, 1, 2}, {9, 0, 1}};
  for (const auto& c : cases) {
    // Two enchantable stats, an unknown id (not counted) and a known one: three entries.
    Item* item = Make(u",baseStats:[" + Stat(true) + u"," + Stat(true) + u"],baseAbilityIds:[unknown,known]");
    EXPECT_EQ(item->GetTotalAbilityCount(), 3);
    item->SetRarity(Seeded(c.seed));
    item->SetSecondRarity(ItemData::Rarity(ItemData::Rarity::Type::Uncommon));
    item->LoadAbilities();
    EXPECT_EQ(item->rarity()->selectedAbilityIndex, c.i1) << c.seed;
    EXPECT_EQ(item->rarity()->selectedAbilityIndex2, c.i2) << c.seed;
    ASSERT_EQ(item->abilities->size(), 3u);
    // Each flag must be set on its own index and on no other, so a boost that spread to a
    // neighbour would show.
    for (int32_t k = 0; k < 3; ++k) {
      EXPECT_EQ((*item->abilities)[k].applyRarity, k == c.i1) << c.seed << " " << k;
      EXPECT_EQ((*item->abilities)[k].applyRarity2, k == c.i2) << c.seed << " " << k;
    }
  }
}

TEST_F(ItemAbilitiesTest, TheActivatedAbilitysStatsCountLastAndSiblingsShareTheirBoost) {
  Item* item = Make(u",baseStats:[" + Stat(true) + u"]");
  auto* activated = item->gameObject().AddComponent<WeaponActivatedAbility>();
  auto stat = [](std::u16string id, bool enchantable, std::u16string sibling) {
    Ability a;
    a.id = std::move(id);
    a.canBeEnchanted = enchantable;
    if (!sibling.empty()) a.sibling = std::move(sibling);
    a.stat = ItemData::Stat{};
    return a;
  };
  // The base stat is entry 0, \"a\" is 1 and \"c\" is 2. \"b\" can't be enchanted, so it takes no
  // index and the count is 3, not 4.
  activated->abilityStats = {stat(u"a", true, u""), stat(u"b", false, u"a"), stat(u"c", true, u"")};
  EXPECT_EQ(item->GetTotalAbilityCount(), 3);
  // Seed 7 of 3: the first enchantment boosts index 1 ("a"), the second index 2 ("c").
  item->SetRarity(Seeded(7));
  item->SetSecondRarity(ItemData::Rarity(ItemData::Rarity::Type::Uncommon));
  item->LoadAbilities();
  // The component's stats stay in its own list and aren't copied to the item's, which holds the
  // base stat alone. Their flags must therefore be read from the component.
  ASSERT_EQ(item->abilities->size(), 1u);
  EXPECT_FALSE((*item->abilities)[0].applyRarity || (*item->abilities)[0].applyRarity2);
  const std::vector<Ability>& s = activated->abilityStats;
  EXPECT_TRUE(s[0].applyRarity && !s[0].applyRarity2);
  EXPECT_TRUE(s[1].applyRarity && !s[1].applyRarity2);  // from its sibling
  EXPECT_TRUE(!s[2].applyRarity && s[2].applyRarity2);
}

TEST_F(ItemAbilitiesTest, ASingleEntryTakesTheFirstEnchantmentAndAnUnselectedRareOnlyStatKeepsItsPlace) {
  Item* one = Make(u",baseStats:[" + Stat(true) + u"]");
  one->SetRarity(Seeded(5));
  one->SetSecondRarity(ItemData::Rarity(ItemData::Rarity::Type::Uncommon));
  one->LoadAbilities();
  // One entry can't hold both boosts: the first enchantment takes it, and the second is left with
  // index -1, which stands for none.
  EXPECT_TRUE((*one->abilities)[0].applyRarity);
  EXPECT_FALSE((*one->abilities)[0].applyRarity2);
  EXPECT_EQ(one->rarity()->selectedAbilityIndex2, -1);

  Item* item = Make(u",baseStats:[" + Stat(true) + u"," +
                    Stat(true, u",rareStatOnly:True,computeEvenIfRareOnly:False") + u"," + Stat(true) + u"]");
  item->SetRarity(Seeded(2));
  item->LoadAbilities();
  // Seed 2 of three entries picks index 2. The middle stat is counted for that choice but dropped
  // from the loaded list, since it is for rare boosts and wasn't selected. The boosted third stat
  // therefore sits at position 1, so an index can't be used directly as a position in the list.
  ASSERT_EQ(item->abilities->size(), 2u);
  EXPECT_FALSE((*item->abilities)[0].applyRarity);
  EXPECT_TRUE((*item->abilities)[1].applyRarity);
}

TEST_F(ItemAbilitiesTest, AChanceToApplyOfZeroAlwaysAppliesAndOfThirtyWhenTheDrawIsAtMostThirty) {
  auto applied = [&](int32_t chance, uint32_t seed) {
    Item* item = Make(u",baseAbilities:[{id:c,stat:{type:ChanceToApply,baseValue:" + ToText(chance) + u"}}]");
    // The shared generator is reset after the item is made, so that draws made on the way can't
    // shift the one under test. The probe below starts from the same seed and predicts that draw.
    engine::EngineRandom::ResetShared(seed);
    item->LoadAbilities();
    const StatModController* own = item->gameObject().GetComponent<StatModController>();
    // An item without a controller, or with an empty one, counts as not applied.
    return own && !own->statModifiers.empty();
  };
  for (uint32_t seed = 1; seed < 30; ++seed) {
    EXPECT_TRUE(applied(0, seed));
    engine::EngineRandom probe(seed);
    const float draw = probe.Range(0.0f, 100.0f);
    EXPECT_EQ(applied(30, seed), draw <= 30) << seed << " draw " << draw;
  }
}

TEST_F(ItemAbilitiesTest, GemsOfLevelEightInAShield) {
  Item* shield = Make(u",tags:[shield]");
  shield->LoadAbilities();
  // The ruby uses the named ability read in SetUp but replaces its numbers: base value 2 becomes 8
  // and the level multiplier 1 becomes 0, so the boost no longer grows with the item's level.
  shield->SetGemstone(ItemData::Gemstone{u"ruby_gem", 8, std::nullopt}, 0);
  ASSERT_EQ(shield->abilities->size(), 1u);
  EXPECT_EQ((*shield->abilities)[0].id, u"your_attacks_damage");
  EXPECT_FLOAT_EQ((*shield->abilities)[0].stat->baseValue, 8);
  EXPECT_FLOAT_EQ((*shield->abilities)[0].stat->levelMult, 0);

  shield->SetGemstone(ItemData::Gemstone{u"topaz_gem", 8, std::nullopt}, 2);
  // A topaz in a shield gives two abilities, making 1 + 2 = 3. Their ids are made from the gem's
  // letter, its level and the stat, and the override shown is the part without the stat.
  ASSERT_EQ(shield->abilities->size(), 3u);
  const Ability& maxArmor = (*shield->abilities)[1];
  const Ability& perSecond = (*shield->abilities)[2];
  EXPECT_EQ(maxArmor.id, u"gem_t8_MaxArmor");
  EXPECT_EQ(maxArmor.modifierIdOverride, u"gem_t8");
  EXPECT_FLOAT_EQ(maxArmor.stat->baseValue, 8);
  EXPECT_EQ(perSecond.id, u"gem_t8_ArmorPerSecond");
  EXPECT_FLOAT_EQ(perSecond.stat->baseValue, 1);
  EXPECT_EQ(maxArmor.applyWhen, Ability::ApplyWhen::Equip);
  EXPECT_EQ(maxArmor.applyTo, Ability::ApplyTo::Character);

  // The same gem again changes nothing; removing every gem drops the gems record.
  shield->SetGemstone(ItemData::Gemstone{u"topaz_gem", 8, std::nullopt}, 2);
  EXPECT_EQ(shield->abilities->size(), 3u);
  // A gem is removed by its value, not by its slot, and its abilities leave the list without
  // another load.
  shield->RemoveGemstone(ItemData::Gemstone{u"topaz_gem", 8, std::nullopt});
  shield->RemoveGemstone(ItemData::Gemstone{u"ruby_gem", 8, std::nullopt});
  EXPECT_TRUE(shield->abilities->empty());
  EXPECT_FALSE(shield->gems);
  EXPECT_EQ(shield->ToString().find(u"gems"), std::u16string::npos);
}

TEST_F(ItemAbilitiesTest, AModifierTemplateThatGivesNoModifierGivesNoneThatTime) {
  Item* item = Make(u",baseStats:[{type:Damage,baseValue:1,prefab:no_such_modifier}]");
  item->LoadAbilities();
  // The failure is logged and loading goes on. The controller may not exist at all, so the check
  // below allows for null.
  EXPECT_EQ(log.CountErrors("gives no stat modifier"), 1);
  const StatModController* own = item->gameObject().GetComponent<StatModController>();
  EXPECT_TRUE(!own || own->statModifiers.empty());
}

}  // namespace
}  // namespace glyphrun
