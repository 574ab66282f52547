// The item slot's strings and letters, the gem marks, and the details dialog's stat grid,
// merged ability lines, damage per second and trims.
#include <string>
#include <vector>

#include "actors/Weapon.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "ui/UiFixture.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/workstations/GemScreen.h"

namespace glyphrun::uitest {
namespace {

// Compares the text, glyphs and layout of the item slot and the details dialog with fixed values.
// The fixture adds nothing to UiTest and only groups the tests. Some tests call static formatters
// and key builders directly; others build a template, feed it items or stats and read its fields
// back. The gem test instead draws into the fixture's grid and reads the glyphs there.
class ItemSlotTest : public UiTest {};

TEST_F(ItemSlotTest, CountBonusAndLostProgressStrings) {
  auto* slot = FromTemplate<ItemSlot>("UI/Items/ItemSlot");
  auto* item = Make<Item>("Item");
  item->id = u"thing";
  struct CountCase {
    int count;
    std::u16string label;
  };
  // Counts 0 and 1 show no number; the label starts at 2. One slot takes the cases in turn, so
  // SetContent must replace the previous label.
  for (const CountCase& c : {CountCase{0, u""}, CountCase{1, u""}, CountCase{2, u"x2"}, CountCase{12, u"x12"}}) {
    slot->SetContent(item, c.count);
    EXPECT_EQ(slot->countLabel.Value(), c.label) << c.count;
  }
  slot->SetContent(nullptr, 0);
  EXPECT_EQ(slot->badge.number(), 0);
  // Emptying the slot sets both remembered values to -1, which keeps "nothing remembered" apart
  // from a real 0.
  EXPECT_EQ(slot->lastItemLevel, -1);
  EXPECT_EQ(slot->lastLostCount, -1);

  // The sum is 93,784 seconds, or 26 h 3 min 4 s. Hours run on past 24 with no day part and take
  // no leading zero.
  EXPECT_EQ(ItemSlot::FormatBloomTimer(((24 + 2) * 60 + 3) * 60 + 4), u"26:03:04");
  EXPECT_EQ(ItemSlot::FormatBloomTimer(59), u"0:00:59");
}

TEST_F(ItemSlotTest, OneLetterPerAbilityWithTheStrongestColour) {
  auto* slot = FromTemplate<ItemSlot>("UI/Items/ItemSlot");
  const engine::Color rarity{1, 0.5f, 0, 1};
  struct Case {
    engine::Color first, second, expected;
  };
  // Light grey yields to the rarity colour in either order, so strength decides and not which
  // ability came last. Black in turn replaces the rarity colour.
  for (const Case& c : {Case{ColorConstants::lightGrey, rarity, rarity}, Case{rarity, ColorConstants::lightGrey, rarity},
                        Case{rarity, ColorConstants::black, ColorConstants::black}}) {
    // The two lists run in parallel, one colour per letter, so they are emptied together.
    slot->abbreviationSymbols.clear();
    slot->abbreviationColors.clear();
    slot->AddAbbreviation('F', c.first);
    slot->AddAbbreviation('F', c.second);
    ASSERT_EQ(slot->abbreviationSymbols.size(), 1u);
    const engine::Color got = slot->abbreviationColors[0];
    EXPECT_TRUE(got.r == c.expected.r && got.g == c.expected.g && got.b == c.expected.b);
  }
}

TEST_F(ItemSlotTest, GemMarksSitBesideTheIcon) {
  ItemData::Gems gems;
  ItemData::Gemstone stone;
  stone.id = u"ruby_gem";
  gems.slots[1] = stone;  // bB
  gems.slots[5] = stone;  // sD
  r->Clear();
  GemScreen::DrawWeaponIconGemSymbols(*r, gems, 10, 20, 5);
  // The marks stand around row 5: slot 1 lands one row above it and slot 5 one row below, both in
  // column 20.
  EXPECT_EQ(Glyph(20, 4), GemScreen::BIG_GEM_GLYPH);
  EXPECT_EQ(Glyph(20, 6), GemScreen::SMALL_GEM_GLYPH);
  for (int y = 3; y <= 7; ++y) EXPECT_NE(Glyph(10, y), GemScreen::BIG_GEM_GLYPH) << y;
  EXPECT_EQ(Glyph(20, 5), Glyph(0, 0)) << "an empty socket draws nothing";
  r->Clear();
  GemScreen::DrawWeaponIconGemSymbols(*r, ItemData::Gems{}, 10, 20, 5);
  EXPECT_EQ(Glyph(20, 4), Glyph(0, 0));
}

TEST_F(ItemSlotTest, DamagePerSecondIsSinglePrecisionToTwoPlaces) {
  // Both results fit damage * 30 / (sum of the three durations): 5 * 30 / 25 = 6, written without
  // decimals, and 3 * 30 / 22 = 4.0909, shown as 4.09.
  EXPECT_EQ(ItemDetailsDialog::FormatDamagePerSecond(5, 15, 5, 5), u"6");
  EXPECT_EQ(ItemDetailsDialog::FormatDamagePerSecond(3, 12, 4, 6), u"4.09");
}

TEST_F(ItemSlotTest, AbilityLinesMergeByKeyAndArmorDoublingMultiplies) {
  auto ability = [](std::u16string id, std::optional<ItemData::Stat::Type> type) {
    ItemData::Ability a;
    a.id = std::move(id);
    if (type) {
      ItemData::Stat s;
      s.type = *type;
      a.stat = s;
    } else {
      a.stat.reset();
    }
    return a;
  };
  using T = ItemData::Stat::Type;
  struct Case {
    ItemData::Ability ability;
    std::u16string key;
  };
  // Two ids with the same crit stat share a key and so merge. insta_kill_whenhit has that stat too
  // but takes the key passed in, which keeps it apart. Damage, Custom and a missing stat fall back
  // to the id.
  const Case cases[] = {
      {ability(u"crit_a", T::CritChance), u"stat:CritChance"},
      {ability(u"crit_b", T::CritChance), u"stat:CritChance"},
      {ability(u"insta_kill_whenhit", T::CritChance), u"item:3"},
      {ability(u"your_attacks_damage", T::Damage), u"id:your_attacks_damage"},
      {ability(u"odd", T::Custom), u"id:odd"},
      {ability(u"plain", std::nullopt), u"id:plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(ItemDetailsDialog::GetAbilityDescriptionCombineKey(&c.ability, u"item:3"), c.key);
  EXPECT_EQ(ItemDetailsDialog::GetAbilityDescriptionCombineKey(nullptr, u"x"), u"id:");
  const ItemData::Ability armor = ability(u"double_damage_to_armor", T::Custom);
  // The same pair 2 and 3 gives 6 for armor doubling, which multiplies, and 5 for crit chance,
  // which adds.
  EXPECT_FLOAT_EQ(ItemDetailsDialog::CombineAbilityDescriptionStatValues(armor, 2, 3), 6);
  EXPECT_FLOAT_EQ(ItemDetailsDialog::CombineAbilityDescriptionStatValues(cases[0].ability, 2, 3), 5);
}

TEST_F(ItemSlotTest, SevenStatsMakeRowsOfThreeThreeAndOne) {
  auto* dialog = FromTemplate<ItemDetailsDialog>("UI/Items/ItemDetailsDialog");
  for (int i = 0; i < 7; ++i) dialog->AddBasicStat(u"L", u"V", ItemData::Rarity::Type::Common, false);
  // Three columns 12 apart, centred on iconPosX. With a spacing of 1 the rows are 3 apart, so
  // three rows take 9; the lone seventh stat sits in the middle column.
  dialog->LayoutBasicStats(3, 12, 1);
  ASSERT_EQ(dialog->statCellOffsets.size(), 7u);
  const int x = dialog->iconPosX;
  const std::vector<std::pair<int, int>> expected = {{x - 12, 0}, {x, 0}, {x + 12, 0}, {x - 12, 3},
                                                     {x, 3},      {x + 12, 3}, {x, 6}};
  EXPECT_EQ(dialog->statCellOffsets, expected);
  EXPECT_EQ(dialog->basicStatsRowCount, 3);
  EXPECT_EQ(dialog->basicStatsLayoutSpaceY, 9);
  dialog->LayoutBasicStats(3, 12, 0);
  EXPECT_EQ(dialog->statCellOffsets[3].second, 2) << "a trimmed grid packs rows two apart";
}

TEST_F(ItemSlotTest, ADetailsDialogTooTallDropsRowsInOrder) {
  auto* dialog = FromTemplate<ItemDetailsDialog>("UI/Items/ItemDetailsDialog");
  Frame();
  auto* sword = Make<Weapon>("Sword");
  sword->id = u"sword";
  sword->baseDamage = 5;
  sword->cast = 15, sword->perf = 5, sword->cooldown = 5;
  sword->description.line1 = u"A short line.";
  dialog->SetItem(sword);
  EXPECT_FALSE(dialog->trimTop);
  ASSERT_GE(dialog->baseStats.size(), 2u);
  EXPECT_EQ(dialog->baseStats[1].value.Value(), u"6");
  // The escaped backslash puts the two characters \n into the text, not a real line break. The
  // item is changed in place, so UpdateContents has to read it again.
  for (int i = 0; i < 12; ++i) sword->description.line1 += u" Another line of words\\n";
  dialog->UpdateContents();
  EXPECT_TRUE(dialog->trimTop);
  EXPECT_TRUE(dialog->trimSeparator);
  EXPECT_TRUE(dialog->trimBasicStats);
  EXPECT_TRUE(dialog->trimIconTop);
}

}  // namespace
}  // namespace glyphrun::uitest
