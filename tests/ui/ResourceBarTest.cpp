// The resource bar: its texts, the stepping of shown counts, the row's placements by number of
// entries and the HUD flag.
#include <string>
#include <vector>

#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "ui/MoneyUI.h"
#include "ui/MultiTreasureCountsUI.h"
#include "ui/UiFixture.h"
#include "ui/screens/Hud.h"

namespace glyphrun::uitest {
namespace {

using R = Data::Resource;

// Feeds the bar through the progress flags and the resource counts, as these decide which entries
// it lists and what they say.
class ResourceBarTest : public UiTest {
 protected:
  MoneyUI* Bar() { return FromTemplate<MoneyUI>("UI/MoneyUI"); }
  // An entry needs both its flag and a count, so the two are set together.
  void Show(R resource, const char16_t* flag, int64_t count) {
    ProgressFlags::SetFlag(flag, true);
    InventoryResources::singleton().SetResourceOfType(resource, count);
  }
  // Frames until every shown count has reached its value, then one draw.
  void Settle(MoneyUI* bar) {
    // The steps shrink with the gap, so even 1,234,567 takes only about 130 frames to reach; 200
    // leaves room to spare.
    for (int i = 0; i < 200; ++i) Frame();
    r->Clear();
    bar->Draw(*r, 0, 0);
  }
};

TEST_F(ResourceBarTest, EntriesArePrefixesThenGroupedCounts) {
  // Some prefixes end in a space and others touch the number, so the spacing belongs to the
  // prefix. None falls back to a question mark.
  const std::vector<std::pair<R, std::u16string>> cases{
      {R::Stone, u"o 12,345"},      {R::Wood, u"_/`12,345"},   {R::Tar, u"\u2248 12,345"},
      {R::Xi, u"@12,345"},          {R::Bronze, u":.12,345"},  {R::PalmLeaves, u"//12,345"},
      {R::Ivory, u"(\\12,345"},     {R::Coin, u"\u00BA12,345"}, {R::CrystalPowder, u"\u2026:\u202612,345"},
      {R::None, u"?12,345"}};
  for (const auto& [resource, text] : cases) EXPECT_EQ(MoneyUI::BuildResourceString(12345, resource), text);
  // Below 1,000 there is no group separator.
  EXPECT_EQ(MoneyUI::BuildResourceString(999, R::Xi), u"@999");
}

// Stone and Coin have a plural from 2 on, Wood reads the same for any amount, and Xi uses its sign
// and a space. Ivory has no cost text of its own and falls back to a question mark, which must not
// log an error.
TEST_F(ResourceBarTest, CostTextsByResourceAndAmount) {
  LoadEnglish();
  const std::vector<std::tuple<R, int, std::u16string>> cases{
      {R::Stone, 1, u"1 Stone"},      {R::Stone, 5, u"5 Stones"},     {R::Stone, 1200, u"1,200 Stones"},
      {R::Wood, 1, u"1 Wood"},        {R::Wood, 3, u"3 Wood"},        {R::Tar, 2, u"2 Tar"},
      {R::Bronze, 1, u"1 Bronze"},    {R::Xi, 5, u"@ 5"},             {R::Xi, 1, u"@ 1"},
      {R::Coin, 1, u"1 Coin"},        {R::Coin, 7, u"7 Coins"},       {R::Ivory, 4, u"?4"}};
  for (const auto& [resource, amount, text] : cases) {
    EXPECT_EQ(MoneyUI::GetResourceCostFormatted(resource, amount), text) << amount;
  }
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResourceBarTest, ShownCountsStepByATenthOfTheGapAndByOneInTheLastTen) {
  // A newly listed resource starts from -1.
  EXPECT_EQ(MoneyUI::IterateVisibleCount(0, -1), 0);
  std::vector<int64_t> shown;
  int64_t value = -1;
  // The tenth is cut to a whole number: from -1 the gap is 1001 and the step 100, giving 99; then
  // 901 gives 90 and 811 gives 81.
  for (int i = 0; i < 3; ++i) shown.push_back(value = MoneyUI::IterateVisibleCount(1000, value));
  EXPECT_EQ(shown, (std::vector<int64_t>{99, 189, 270}));
  const std::vector<std::tuple<int64_t, int64_t, int64_t>> steps{
      {10, 0, 1}, {11, 0, 1}, {0, 10, 9}, {0, 11, 10}, {5, 5, 5}, {-100, 0, -10}};
  // The edges in both directions: a gap of 10 moves by one, a gap of 11 also by one since 11 / 10
  // is 1, an equal value stays, and negative targets work alike.
  for (const auto& [target, from, next] : steps) EXPECT_EQ(MoneyUI::IterateVisibleCount(target, from), next);

  MoneyUI* bar = Bar();
  Show(R::Xi, u"show_xi", 0);
  Frame();
  EXPECT_EQ(bar->hudStringsTop, (std::vector<std::u16string>{u"@0"})) << "0 is reached in one frame";
  InventoryResources::singleton().SetResourceOfType(R::Xi, 1000);
  std::vector<std::u16string> texts;
  for (int i = 0; i < 3; ++i) {
    Frame();
    texts.push_back(bar->hudStringsTop.at(0));
  }
  // These differ by one from the values above because the count now starts from 0, not -1: 100,
  // then 90 more, then 81.
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"@100", u"@190", u"@271"}));
}

TEST_F(ResourceBarTest, TwoEntriesCentreOnFourElevenths) {
  MoneyUI* bar = Bar();
  Show(R::Stone, u"show_stone", 12345);
  Show(R::Xi, u"show_xi", 12345);
  Settle(bar);
  // Eight columns from 29 centre on 33, which is 92 * 4 / 11 in whole numbers; seven columns from
  // 56 centre on the mirrored column, 92 - 33 = 59.
  EXPECT_EQ(Cells(29, 0, 8), "o 12,345");
  EXPECT_EQ(Cells(56, 0, 7), "@12,345");
  Hud::Disable(Hud::Flag::RESOURCES);
  r->Clear();
  // A lone mark in the bar's row shows that with the flag off not even the blanking happens.
  r->SetCell(3, 0, u'x');
  bar->Draw(*r, 0, 0);
  EXPECT_EQ(Cells(0, 0, 92), " " + std::string(2, ' ') + "x" + std::string(88, ' ')) << "flag off: untouched";
  // The HUD flags are static and outlive this test, so a later one would find the bar switched off
  // without this.
  Hud::EnableAll();
}

TEST_F(ResourceBarTest, TheRowIsBlankedBeforeItsEntriesAreDrawn) {
  MoneyUI* bar = Bar();
  Show(R::Xi, u"show_xi", 7);
  for (int x = 0; x < r->width; ++x) r->SetCell(x, 0, u'#');
  // The count climbs by one a frame from -1 to 7, so 8 of the 20 frames are enough.
  for (int i = 0; i < 20; ++i) Frame();
  bar->Draw(*r, 0, 0);
  EXPECT_EQ(Cells(0, 0, 92), std::string(45, ' ') + "@7" + std::string(45, ' '));
}

TEST_F(ResourceBarTest, FourAndSixEntriesGolden) {
  MoneyUI* bar = Bar();
  Show(R::Stone, u"show_stone", 12345);
  Show(R::Wood, u"show_wood", 340);
  Show(R::Tar, u"show_tar", 7);
  Show(R::Xi, u"show_xi", 1234567);
  Settle(bar);
  EXPECT_EQ(Cells(2, 0, 8), "o 12,345") << "left at 2";
  EXPECT_EQ(Cells(81, 0, 10), "@1,234,567") << "right-aligned, ending at 90";
  // Both layouts go into one golden text, four entries first and then six, so their order here is
  // part of the comparison.
  std::string dump = Dump(0, 0);
  Show(R::Bronze, u"show_bronze", 55);
  Show(R::Coin, u"show_coin", 3);
  Settle(bar);
  dump += Dump(0, 0);
  ExpectGolden("resource_bar_four_and_six", dump);
}

TEST_F(ResourceBarTest, SpreadCarriesTheRoundingError) {
  MoneyUI* bar = Bar();
  // Set directly, with no Frame before the draw, since a frame refreshes these texts from the
  // resources.
  bar->hudStringsTop = {u"aa", u"bb", u"cc", u"dd", u"ee", u"ff", u"gg"};
  // 92 - 14 - 2 = 76 over 6 gaps: 12.67 each, rounded to 13, the carried error taking a column
  // back every second gap; the last entry ends at column 90.
  r->Clear();
  bar->Draw(*r, 0, 0);
  const std::u16string row = Row(0);
  std::vector<size_t> starts;
  for (char16_t c : std::u16string(u"abcdefg")) starts.push_back(row.find(std::u16string(2, c)));
  // Less two columns of text, the starts leave gaps of 13, 12, 13, 13, 12 and 13, which add up to
  // the 76 free columns.
  EXPECT_EQ(starts, (std::vector<size_t>{1, 16, 30, 45, 60, 74, 89}));
}

// The offset is half the span between the first and last treasure, rounded away from zero: two at
// distance 9 give -5, and six at distance 5 span 25 and give -13. A single treasure needs neither.
TEST_F(ResourceBarTest, TreasureRowSpacesByHowManyAreShown) {
  auto* row = FromTemplate<MultiTreasureCountsUI>("UI/TreasureCounts");
  ASSERT_TRUE(errors.empty());
  row->DisplayTreasure(0, 3);
  EXPECT_EQ(std::make_pair(row->treasureOffsetX, row->treasureDistance), std::make_pair(0, 0));
  row->DisplayTreasure(9, 1.25f);
  row->DisplayTreasure(10, 1);  // not a treasure index: ignored
  EXPECT_EQ(std::make_pair(row->treasureOffsetX, row->treasureDistance), std::make_pair(-5, 9));
  r->Clear();
  row->Draw(*r, 40, 5);
  EXPECT_EQ(Cells(34, 5, 12), ".-.      .-.");
  EXPECT_EQ(Cells(34, 7, 12), "x3      x1.3") << "at most one decimal";
  // Without this the two treasures shown above would still be in the row when the six are spaced.
  row->Clear();
  for (int i = 0; i < 6; ++i) row->DisplayTreasure(i, 1);
  EXPECT_EQ(std::make_pair(row->treasureOffsetX, row->treasureDistance), std::make_pair(-13, 5));
}

}  // namespace
}  // namespace glyphrun::uitest
