// Enchantment bands and tables, rolling, the rarity text, the stat formula, gem stats and
// texts, and ability descriptions.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/SlimJson.h"
#include "items/Item.h"
#include "items/ItemData.h"

namespace glyphrun {
namespace {

using Rarity = ItemData::Rarity;
using RType = ItemData::Rarity::Type;

// Checks the pure data side of items, without an inventory or a factory: enchantment bonuses and
// their rolls, the stat formula, gems, elements and ability descriptions. Most tests walk a table
// of inputs and expected results, with the rows placed at the edges of bands and limits. A bonus
// leads to both its type and its quality threshold, which is why the saved text needs no type.
// Texts are compared exactly, so a change to a member's name or order shows up as a failure.
TEST(RarityTest, BonusBandsAndTables) {
  struct Case {
    int32_t bonus;
    RType type;
    int32_t quality, petals;
  };
  // The rows sit at the ends of each band. Thresholds grow evenly inside a band: Heroic goes 19,
  // 31, 43 in steps of 12. Bonuses outside the range count as the nearest end, so -4 gives the
  // values of 0 and 99 those of 21.
  for (const Case& c :
       {Case{-4, RType::Uncommon, 0, 0}, Case{0, RType::Uncommon, 0, 0}, Case{1, RType::Uncommon, 1, 0},
        Case{2, RType::Rare, 4, 1}, Case{3, RType::Rare, 7, 2}, Case{4, RType::Heroic, 19, 4},
        Case{6, RType::Heroic, 43, 8}, Case{7, RType::Epic, 100, 11}, Case{10, RType::Epic, 271, 20},
        Case{11, RType::Legendary, 571, 24}, Case{15, RType::Legendary, 1771, 40},
        Case{16, RType::Transcendent, 3484, 45}, Case{21, RType::Transcendent, 12049, 70},
        Case{99, RType::Transcendent, 12049, 70}}) {
    SCOPED_TRACE(c.bonus);
    EXPECT_EQ(Rarity::GetTypeForBonus(c.bonus), c.type);
    EXPECT_EQ(Rarity::GetQualityThreshold(c.bonus), c.quality);
    EXPECT_EQ(Rarity::GetPetalCount(c.bonus), c.petals);
  }
  struct QualityCase {
    int32_t quality, bonus;
  };
  // This is the table read backwards: the highest bonus whose threshold is reached. Quality 3 is
  // still short of the 4 that bonus 2 needs, so it gives 1, and 12048 is one short of bonus 21.
  for (const QualityCase& c : {QualityCase{0, 0}, QualityCase{1, 1}, QualityCase{3, 1}, QualityCase{4, 2},
                               QualityCase{12048, 20}, QualityCase{12049, 21}, QualityCase{50000, 21}}) {
    EXPECT_EQ(Rarity::GetBonusForQuality(c.quality), c.bonus) << c.quality;
  }
  Rarity r;
  // The setter pulls a value into 0 to 21, whereas the constructor, tested further down, throws
  // for 22.
  r.SetLevelBonus(25);
  EXPECT_EQ(r.levelBonus(), 21);
  r.SetLevelBonus(-3);
  EXPECT_EQ(r.levelBonus(), 0);
}

TEST(RarityTest, RollsStayInTheirBandAndHitTheTopRarely) {
  int rareTops = 0;
  for (int32_t seed = 0; seed < 1000; ++seed) {
    Rarity rare;
    rare.type = RType::Rare;
    rare.Roll(seed);
    ASSERT_TRUE(rare.levelBonus() == 2 || rare.levelBonus() == 3);
    // Perfect means the top of the band, which is 3 for Rare.
    EXPECT_EQ(rare.isPerfect, rare.levelBonus() == 3);
    EXPECT_EQ(rare.quality, Rarity::GetQualityThreshold(rare.levelBonus()));
    EXPECT_GE(rare.selectedStatSeed, 0);
    EXPECT_LT(rare.selectedStatSeed, 999999);
    rareTops += rare.isPerfect ? 1 : 0;

    Rarity uncommon;
    uncommon.type = RType::Uncommon;
    uncommon.Roll(seed);
    // Bonus 0 also belongs to Uncommon but is never rolled: the result is 1, the top of the band,
    // and so always perfect.
    ASSERT_EQ(uncommon.levelBonus(), 1);
    ASSERT_TRUE(uncommon.isPerfect);
  }
  // About 100 of the 1000 rolls should hit the top. The bounds leave room for chance, and since
  // the seeds are fixed the count is the same on each run.
  EXPECT_GT(rareTops, 60);  // one in ten
  EXPECT_LT(rareTops, 140);

  // The same seed gives the same roll.
  Rarity a;
  a.type = RType::Legendary;
  a.Roll(77);
  Rarity b;
  b.type = RType::Legendary;
  b.Roll(77);
  EXPECT_EQ(a.levelBonus(), b.levelBonus());
  EXPECT_EQ(a.selectedStatSeed, b.selectedStatSeed);
  EXPECT_EQ(Rarity(5).type, RType::Heroic);
  EXPECT_THROW((void)Rarity(22), std::exception);
}

TEST(RarityTest, TextHoldsNoTypeAndFillsAMissingQuality) {
  struct Case {
    const char16_t* text;
    RType type;
    int32_t bonus, quality;
    bool perfect;
  };
  // The type follows from the bonus. A quality that is missing or 0 is filled with the threshold,
  // 31 for bonus 5, while a given one such as 40 is kept. Bonuses 6 and 3 are the tops of their
  // bands and so perfect. The last row uses the long member names.
  for (const Case& c :
       {Case{u"{lv:5,ql:40,sSS:9}", RType::Heroic, 5, 40, false},
        Case{u"{lv:5,ql:0,sSS:9}", RType::Heroic, 5, 31, false}, Case{u"{lv:5}", RType::Heroic, 5, 31, false},
        Case{u"{lv:6,ql:50}", RType::Heroic, 6, 50, true},
        Case{u"{levelBonus:3,quality:8,selectedStatSeed:2}", RType::Rare, 3, 8, true}}) {
    const Rarity r = Rarity::FromString(c.text);
    EXPECT_EQ(r.type, c.type) << std::string(c.text, c.text + 1);
    EXPECT_EQ(r.levelBonus(), c.bonus);
    EXPECT_EQ(r.quality, c.quality);
    EXPECT_EQ(r.isPerfect, c.perfect);
  }
  const SlimJson::CompactScope compact;
  Rarity r = Rarity::FromString(u"{lv:12,ql:900,sSS:31337}");
  EXPECT_EQ(r.ToString(), u"{lv:12,ql:900,sSS:31337}");
}

TEST(StatTest, ComputeRoundsTheLevelAndBoundsTheResult) {
  ItemData::Stat grows;
  grows.baseValue = 1;
  grows.levelMult = 2;
  ItemData::Stat shrinks;
  shrinks.levelMult = -1;
  // A negative minimum bounds the size of a negative result: at level 3 the value -3 becomes -5,
  // while at level 8 the value -8 already lies beyond it and stays.
  shrinks.minValue = -5;
  ItemData::Stat floored;
  floored.baseValue = 0.5f;
  floored.levelMult = 0.75f;
  floored.floorResult = true;
  struct Case {
    const ItemData::Stat* stat;
    float level, multiplier, expected;
  };
  // Halves round to the even level: 2.5 counts as 2 and gives 1 + 2 * 2 = 5, and 3.5 counts as 4
  // and gives 9. Level 40 gives 65, the value of level 32. The multiplier applies to the whole
  // sum, (1 + 2) * 2 = 6. The floored stat turns 2.75 into 2, and a negative multiplier ends at 0.
  for (const Case& c : {Case{&grows, 2.5f, 1, 5}, Case{&grows, 3.5f, 1, 9}, Case{&grows, 40, 1, 65},
                        Case{&grows, 1, 2, 6}, Case{&shrinks, 3, 1, -5}, Case{&shrinks, 8, 1, -8},
                        Case{&floored, 3, 1, 2}, Case{&floored, 3, -1, 0}}) {
    EXPECT_FLOAT_EQ(c.stat->Compute(c.level, c.multiplier), c.expected) << c.level;
  }
}

TEST(StatTest, RecordsReadWithTheirDefaultsAndWriteBack) {
  const ItemData::Stat s = ItemData::Stat::FromString(u"{type:CritChance,baseValue:2,levelMult:0.5}");
  EXPECT_EQ(s.type, ItemData::Stat::Type::CritChance);
  EXPECT_FALSE(s.prefab);
  EXPECT_FALSE(s.computeEvenIfRareOnly);
  EXPECT_TRUE(s.canBeEnchanted);
  EXPECT_FLOAT_EQ(s.levelMult, 0.5f);
  const SlimJson::CompactScope compact;
  const std::u16string text =
      u"{id:a,abbreviation:A,applyWhen:Equip,applyTo:Bullet,applySubAbility:False,items:[sword,bow],"
      u"elements:[fire],description:d,stat:{type:Damage,prefab:stat_basic,rareStatOnly:True,"
      u"computeEvenIfRareOnly:False,baseValue:1.5,levelMult:2,minValue:0,floorResult:False,customParams:[@x]}"
      u","
      u"subAbilityStatMult:0.5,canBeEnchanted:False}";
  // The text names its members in the order they are written, so reading and writing must give it
  // back character for character.
  EXPECT_EQ(ItemData::Ability::FromString(text).ToString(), text);
  // An unknown type name throws instead of falling back to a default, so a misspelt record can't
  // load as some other stat.
  EXPECT_THROW((void)ItemData::Stat::FromString(u"{type:Sharpness}"), std::exception);
}

TEST(GemTest, StatsByLevel) {
  auto gem = [](int32_t level) {
    ItemData::Gemstone g;
    g.id = u"ruby_gem";
    g.level = level;
    return g;
  };
  using Effect = ItemData::Gemstone::EffectType;
  // The value depends on the effect as well as the level: level 4 gives 6 damage but 9 health.
  // Level 0 gives nothing, and so does MoveSpeed even at level 4.
  EXPECT_FLOAT_EQ(gem(4).CalculateStat(Effect::Damage), 6);
  EXPECT_FLOAT_EQ(gem(4).CalculateStat(Effect::Health), 9);
  EXPECT_FLOAT_EQ(gem(4).CalculateStat(Effect::ArmorPerSecond), 0.75f);
  EXPECT_FLOAT_EQ(gem(4).CalculateStat(Effect::CritMult), 1.3f);
  EXPECT_FLOAT_EQ(gem(1).CalculateStat(Effect::CritChance), 1);
  EXPECT_FLOAT_EQ(gem(8).CalculateStat(Effect::CooldownReduction), 4);
  EXPECT_FLOAT_EQ(gem(0).CalculateStat(Effect::Damage), 0);
  EXPECT_FLOAT_EQ(gem(4).CalculateStat(Effect::MoveSpeed), 0);
}

TEST(GemTest, TextsAndSequences) {
  struct Case {
    const char16_t* text;
    bool isGem;
    const char16_t* id;
    int32_t level;
    const char16_t* sig;
  };
  // A text is a letter, a level and an optional signature: q2Ann is a level 2 quartz signed Ann.
  // Upper and lower case stand for different gems. A letter without a level, an unknown letter and
  // an empty text give no gem, not an error.
  for (const Case& c : {Case{u"R4", true, u"ruby_gem", 4, nullptr},
                        Case{u"q2Ann", true, u"quartz_gem", 2, u"Ann"}, Case{u"R", false, u"", 0, nullptr},
                        Case{u"", false, u"", 0, nullptr}, Case{u"X4", false, u"", 0, nullptr}}) {
    const auto g = ItemData::Gemstone::FromString(c.text);
    ASSERT_EQ(g.has_value(), c.isGem);
    if (!g) continue;
    EXPECT_EQ(g->id, c.id);
    EXPECT_EQ(g->level, c.level);
    EXPECT_EQ(g->sig.has_value(), c.sig != nullptr);
    EXPECT_EQ(g->ToString(), c.text);
  }
  ItemData::Gems gems;
  EXPECT_TRUE(gems.IsEmpty());
  EXPECT_EQ(gems.GetGemSequenceId(), u"");
  gems.bigA() = ItemData::Gemstone::FromString(u"D1");
  // The sequence has one character for each of six slots, with a question mark for an empty one
  // and no levels. With no gems at all it is empty, not six question marks.
  EXPECT_EQ(gems.GetGemSequenceId(), u"D?????");
  gems.bigA().reset();
  gems.smallA() = ItemData::Gemstone::FromString(u"t2");
  gems.smallB() = ItemData::Gemstone::FromString(u"a8");
  EXPECT_EQ(gems.GetGemSequenceId(), u"??ta??");
  const SlimJson::CompactScope compact;
  EXPECT_EQ(gems.ToString(), u"{sA:t2,sB:a8}");
  // Z names no gem, so that slot stays empty and the other two still load.
  EXPECT_EQ(ItemData::Gems::FromString(u"{sA:t2,sB:a8,sC:Z1}"), gems);
}

TEST(ElementTest, ParsingAndCounters) {
  using E = ItemData::Element;
  // Matching is by exact case apart from the two spellings of aether, and a text that matches
  // nothing becomes Stone. The flag used below makes FIRE match.
  for (const auto& [text, element] :
       {std::pair{u"Fire", E::Fire}, std::pair{u"aether", E::AEther}, std::pair{u"AEther", E::AEther},
        std::pair{u"Æther", E::Stone}, std::pair{u"Stone", E::Stone}, std::pair{u"FIRE", E::Stone}}) {
    EXPECT_EQ(ItemData::ParseElement(text), element);
  }
  EXPECT_EQ(ItemData::ParseElement(u"FIRE", true), E::Fire);
  EXPECT_EQ(ItemData::Counters(E::Ice), E::Poison);
  EXPECT_EQ(ItemData::CounteredBy(E::Ice), E::Fire);
  // A value outside the enum comes back unchanged, and the letter for one is a plain 'o', so bad
  // data doesn't index past a table.
  EXPECT_EQ(ItemData::Counters(static_cast<E>(42)), static_cast<E>(42));
  EXPECT_EQ(ItemData::CharForElement(static_cast<E>(-1)), u'o');
  std::set<E> drawn;
  for (int i = 0; i < 200; ++i) drawn.insert(ItemData::RandomElement());
  // Stone is missing from the expected set: a random element is always one of the other six.
  EXPECT_EQ(drawn, (std::set<E>{E::Ice, E::Fire, E::Poison, E::Vigor, E::AEther, E::Air}));
}

TEST(AbilityTest, DescriptionsFillTheirPlaceHolders) {
  ItemData::Ability ability = ItemData::Ability::FromString(
      u"{id:hit,abbreviation:H,description:\"<stat> vs <element+1>, weak to <element-1>\","
      u"stat:{type:Damage,baseValue:0.5,levelMult:1}}");
  Item stone(u"sword", 4);  // display level 3
  // Without a given value the stat is computed from the display level: 0.5 + 1 * 3 = 3.5. A given
  // value replaces it and is shown with at most two decimals, so 1.234 reads 1.23 and 7.0 reads 7.
  // A Stone item has no neighbouring elements, hence the question marks.
  EXPECT_EQ(ability.GetDescription(stone, 1, std::nullopt), u"3.5 vs ?, weak to ?(H)");
  EXPECT_EQ(ability.GetDescription(stone, 1, 1.234f), u"1.23 vs ?, weak to ?(H)");
  Item fire(u"sword", 8);
  fire.element = ItemData::Element::Fire;
  EXPECT_EQ(ability.GetDescription(fire, 1, 7.0f),
            u"7 vs tid_replacement_ice, weak to tid_replacement_aether(H)");
  ItemData::Ability bare = ItemData::Ability::FromString(u"{id:bare}");
  // Without a description the id stands in for the text.
  EXPECT_EQ(bare.GetDescription(stone, 1, std::nullopt), u"bare");
}

}  // namespace
}  // namespace glyphrun
