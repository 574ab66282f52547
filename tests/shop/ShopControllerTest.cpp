// The shop controller: restocking by calendar day, the day's draws from pools and layouts,
// closing days, prices and the currency test, cost texts, the crystal split and the section.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/SlimJson.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemTestSupport.h"
#include "render/grid/AsciiString.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "shop/ShopStatics.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using itemtest::LogLines;
using E = ItemData::Element;

// Exercises the static shop controller from stock generation by date to saving progress and
// reading it back. Each test starts on a fake clock at 23:00 on 15 March 2024 with a new inventory
// and a three-day mushroom_shop, whose layouts name entries directly or through the pool p.
// GetShopState makes or returns the shared state of the day, and tests edit that state or move the
// clock to reach later cases. Controller data and clock are global, so TearDown resets both.
class ShopControllerTest : public testing::Test {
 protected:
  void SetUp() override {
    shoptest::ResetShopStatics();
    // The clock is set before any shop is requested, because generation dates and draws depend on
    // it; 23:00 leaves an hour for a same-day check before midnight.
    At(DateTime::FromParts(2024, 3, 15, 23, 0));
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    protos.AddPlain(u"candy");
    protos.AddPlain(u"balloon");
    protos.AddPlain(u"ki_crystal");
    // The first layout's rows hold two and three entries, which gives five entries and both slot
    // sizes. Entry a carries a replacement, p adds bonuses to a or b, and o has equal sale limits,
    // so its price must come out as 40.
    Add(u"{id:mushroom_shop,durationDays:3,layouts:[{id:mob_day0,specialOffer:o,entries:[[p,a],[b,c,a]]},"
        u"{id:mob_day1,entries:[[a]]},{id:mob_day2,entries:[[b]]}],"
        u"permutableEntries:[{id:p,randomElement:True,entries:[a,b],bonusBaseCost:10,bonusCostPerBuy:5,overrideCopies:4}],"
        u"entries:[{id:a,copies:1,baseCost:5,replaceWith:b},{id:b,copies:2,baseCost:7},{id:c,copies:1},"
        u"{id:o,copies:3,specialMin:40,specialMax:40}]}");
  }
  void TearDown() override {
    shoptest::ResetShopStatics();
    engine::Clock::Reset();
  }
  static void At(const DateTime& t) { engine::Clock::UseFake().SetLocalNow(t); }
  static std::shared_ptr<ShopData> Add(std::u16string_view text) {
    auto shop = std::make_shared<ShopData>(ShopData::FromString(text));
    ShopController::AddShop(shop);
    return shop;
  }
  Item* Hold(std::u16string_view id, int32_t count) {
    Item* item = ItemFactory::MakeItem(id);
    return inventory->AddItem(item, count, false);
  }

  itemtest::Prototypes protos;
  Inventory* inventory = nullptr;
  LogLines log;
};

TEST_F(ShopControllerTest, TheStockIsKeptAllDayAndReplacedAtTheFirstRequestOfTheNextDay) {
  const auto first = ShopController::GetShopState(u"mushroom_shop");
  // Layout mob_day0 fills the list row by row: p and a, then b, c and a. The row of two gets large
  // slots, the row of three small ones.
  ASSERT_EQ(first->fullEntries.size(), 5u);
  EXPECT_FALSE(first->fullEntries[0]->isSmallSlot);
  EXPECT_TRUE(first->fullEntries[2]->isSmallSlot);
  // The replacement is drawn with the entry and takes its slot size.
  ASSERT_TRUE(first->fullEntries[1]->replacementEntry);
  EXPECT_EQ(first->fullEntries[1]->replacementEntry->id, u"b");
  ASSERT_TRUE(first->specialOffer);
  // Both limits are 40, so the drawn price is fixed; the copies come out as 1 although the
  // definition says 3.
  EXPECT_EQ(first->specialOffer->saleCost, 40);
  EXPECT_EQ(first->specialOffer->copies, 1);
  first->fullEntries[1]->amountPurchased = 1;
  At(DateTime::FromParts(2024, 3, 15, 23, 30));
  EXPECT_EQ(ShopController::GetShopState(u"mushroom_shop").get(), first.get());
  // Only 35 minutes have passed, but the new calendar date is enough for a restock. The day count
  // rises while the first opening date carries over.
  At(DateTime::FromParts(2024, 3, 16, 0, 5));
  const auto next = ShopController::GetShopState(u"mushroom_shop");
  EXPECT_NE(next.get(), first.get());
  EXPECT_EQ(next->totalDaysOpen, 1);
  EXPECT_EQ(next->dateFirstOpened, first->dateFirstOpened);
  EXPECT_EQ(next->dateGenerated, DateTime::FromParts(2024, 3, 16, 0, 5));
  EXPECT_EQ(ShopController::ShopStateIds(), std::vector<std::u16string>{u"mushroom_shop"});
  // A whole day's draws repeat for the same date.
  At(DateTime::FromParts(2024, 3, 15, 9, 0));
  // Removing the state makes the next request a first opening again, so it draws from mob_day0 and
  // not from a later layout. The hour is now 9:00 instead of 23:00, so matching ids, seeds and
  // elements show that the time of day plays no part.
  ShopController::RemoveShopState(u"mushroom_shop");
  const auto again = ShopController::GetShopState(u"mushroom_shop");
  EXPECT_EQ(again->fullEntries[0]->id, first->fullEntries[0]->id);
  EXPECT_EQ(again->fullEntries[0]->rngSeed, first->fullEntries[0]->rngSeed);
  EXPECT_EQ(again->fullEntries[0]->element, first->fullEntries[0]->element);
}

TEST_F(ShopControllerTest, APoolDrawAddsItsBonusesAndSpentOrFailingPoolsStillDraw) {
  const ShopData& shop = *ShopController::GetShopById(u"mushroom_shop");
  ShopData::InitDateBasedRng();
  const auto drawn = ShopController::GetEntryCopyById(shop, u"p", {}, {E::Fire});
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->element, E::Fire);
  EXPECT_EQ(drawn->copies, 4);
  // The pool's bonus of 10 goes on top of the drawn entry's own price: 5 + 10 for a, 7 + 10 for b.
  // The pool also supplies the cost per buy of 5, and its override of 4 replaces the entry's
  // copies.
  EXPECT_EQ(drawn->baseCost, drawn->id == u"a" ? 15 : 17);
  EXPECT_EQ(drawn->costPerBuy, 5);
  // Every id already chosen: still an entry, from the whole pool.
  const std::vector<ShopController::EntryPtr> both = {shop.entriesDict.at(u"a"), shop.entriesDict.at(u"b")};
  EXPECT_TRUE(ShopController::GetEntryCopyById(shop, u"p", both, {}));
  // Every candidate failing its requirements: still an entry.
  shop.entriesDict.at(u"a")->requiresFlag = u"never";
  // The dictionary holds pointers, so this changes the shop's own definitions for the rest of the
  // test; the later draws still run with both entries barred.
  shop.entriesDict.at(u"b")->requiresFlag = u"never";
  EXPECT_TRUE(ShopController::GetEntryCopyById(shop, u"p", {}, {}));
  // "-Vigor" narrows the elements to Vigor, even when none were found.
  EXPECT_EQ(ShopController::GetEntryCopyById(shop, u"p-Vigor", {}, {})->element, E::Vigor);
  EXPECT_EQ(ShopController::GetEntryCopyById(shop, u"p-Poison", {}, {E::Fire})->element, E::Poison);
  // Named directly: the definition's values, unchanged.
  EXPECT_EQ(ShopController::GetEntryCopyById(shop, u"b", {}, {E::Fire})->element, E::Stone);
  EXPECT_FALSE(ShopController::GetEntryCopyById(shop, u"nothing", {}, {}));
  EXPECT_EQ(log.CountErrors("Couldn't find shop entry with id nothing"), 1);
  // An empty pool has nothing to draw from: logged, none.
  const auto hollow = Add(u"{id:hollow,permutableEntries:[{id:q,entries:[]}]}");
  EXPECT_FALSE(ShopController::GetEntryCopyById(*hollow, u"q", {}, {}));
  EXPECT_EQ(log.CountErrors("Permutable entry q lists no entries"), 1);
}

TEST_F(ShopControllerTest, TheCrystalShopsLaterDaysFollowTheDateSeed) {
  std::u16string layouts;
  // Ten layouts keep the day number to one digit, so comparing ids as text below gives the same
  // order as comparing days.
  for (int i = 0; i < 10; ++i) layouts += (i ? u"," : u"") + (u"{id:mob_day" + ToText(i) + u",entries:[[a]]}");
  const auto zorid = Add(u"{id:zorid_shop,layouts:[" + layouts + u"],entries:[{id:a,copies:1}]}");
  ShopData::ShopState s;
  At(DateTime::FromParts(2024, 3, 15, 10, 0));  // seed 2159, odd
  // Days 0 and 3 take the layout of their own number. From day 4 the seed decides, and this odd
  // one picks the last layout, so day 40 also stays inside the list.
  for (const auto& [day, layout] : {std::pair{0, u"mob_day0"}, std::pair{3, u"mob_day3"}, std::pair{4, u"mob_day9"},
                                   std::pair{40, u"mob_day9"}}) {
    s.totalDaysOpen = day;
    EXPECT_EQ(ShopController::GetLayoutForShop(*zorid, s)->id, layout) << day;
  }
  // An even seed draws in [4, 10).
  At(DateTime::FromParts(2024, 3, 16, 10, 0));
  s.totalDaysOpen = 5;
  const std::u16string drawn = ShopController::GetLayoutForShop(*zorid, s)->id;
  EXPECT_GE(drawn, u"mob_day4");
  // Asking twice must give the same layout, so the draw cannot depend on how often it was made
  // that day.
  EXPECT_EQ(ShopController::GetLayoutForShop(*zorid, s)->id, drawn);
  const auto gemson = Add(u"{id:gemson_shop,layouts:[{id:pc_day0},{id:pc_day1}]}");
  s.totalDaysOpen = 0;
  EXPECT_EQ(ShopController::GetLayoutForShop(*gemson, s)->id, u"pc_day0");
  s.totalDaysOpen = 9;
  EXPECT_EQ(ShopController::GetLayoutForShop(*gemson, s)->id, u"pc_day1");
}

TEST_F(ShopControllerTest, AShopClosesOnItsLastDayAndEndsAtTheMidnightBefore) {
  ShopController::GetShopState(u"mushroom_shop")->totalDaysOpen = 2;
  EXPECT_FALSE(ShopController::IsClosed(u"mushroom_shop"));
  // With 2 of 3 days used, one day is left on 15 March, so the end falls at the midnight that
  // starts 16 March.
  EXPECT_EQ(ShopController::GetEndDateTime(u"mushroom_shop"), DateTime::FromParts(2024, 3, 16, 0, 0));
  ShopController::GetShopState(u"mushroom_shop")->totalDaysOpen = 3;
  EXPECT_TRUE(ShopController::IsClosed(u"mushroom_shop"));
  // Without a duration a shop never closes; with 0 it closes at once.
  Add(u"{id:forever,layouts:[{id:mob_day0}]}");
  EXPECT_FALSE(ShopController::IsClosed(u"forever"));
  Add(u"{id:never,durationDays:0,layouts:[{id:mob_day0}]}");
  EXPECT_TRUE(ShopController::IsClosed(u"never"));
  // After ResetClock the next request restocks.
  const auto before = ShopController::GetShopState(u"mushroom_shop");
  ShopController::ResetClock();
  EXPECT_NE(ShopController::GetShopState(u"mushroom_shop").get(), before.get());
}

TEST_F(ShopControllerTest, PricesWrapAndTheCurrencyTestReadsKiItemsAndResourceNames) {
  ShopData::Entry e;
  e.baseCost = 100;
  e.costPerBuy = 50;
  e.copies = 3;
  e.amountPurchased = 1;
  EXPECT_EQ(ShopController::ComputeCost(e), 150);
  // Each copy costs 50 more than the one before. With one of three bought, the rest cost 150 + 200
  // = 350.
  EXPECT_EQ(ShopController::ComputeCostAllRemainingCopies(e), 350);
  e.copies = -1;
  EXPECT_EQ(ShopController::ComputeCostAllRemainingCopies(e), 150);
  e.baseCost = INT32_MAX;
  // The sum wraps as 32-bit two's complement: INT32_MAX + 50 lands 49 above INT32_MIN.
  EXPECT_EQ(ShopController::ComputeCost(e), INT32_MIN + 49);
  ShopData::SpecialOffer offer;
  offer.saleCost = 33;
  offer.baseCost = 1000;
  // An offer is priced by its sale cost; the base cost of 1000 plays no part.
  EXPECT_EQ(ShopController::ComputeCost(offer), 33);
  EXPECT_EQ(ShopController::ComputeCostAllRemainingCopies(offer), 33);

  InventoryResources::singleton().SetResourceOfType(Data::Resource::Xi, 60);
  InventoryResources::singleton().SetResourceOfType(Data::Resource::Coin, 5);
  Hold(u"balloon", 10);
  struct Case {
    std::optional<std::u16string> res;
    int32_t price;
    bool enough;
  };
  // No override means ki, read from the Xi resource. Item ids must match in case, so 10 balloons
  // do not pay for Balloon, and a name that is neither item nor resource cannot pay; a price of 0
  // passes with none held.
  const Case cases[] = {{std::nullopt, 60, true},      {std::nullopt, 61, false},   {u"candy", 1, false},
                        {u"candy", 0, true},           {u"balloon", 10, true},      {u"balloon", 11, false},
                        {u"coin", 5, true},            {u"COIN", 6, false},         {u"Balloon", 1, false},
                        {u"nonsense", 1, false}};
  for (const Case& c : cases) {
    ShopData::Entry p;
    p.baseCost = c.price;
    p.resourceCostOverride = c.res;
    EXPECT_EQ(ShopController::HasEnoughMoney(p, false), c.enough) << engine::Utf16ToUtf8(c.res.value_or(u"ki")) << " " << c.price;
  }
}

TEST_F(ShopControllerTest, CostTextsCarryTheCurrencysGlyphsAndColours) {
  struct Case {
    std::optional<std::u16string> res;
    int32_t value;
    std::u16string text;
    std::vector<engine::Color> colors;
  };
  const engine::Color purple{1, 0, 1, 1};
  // Colours cover only the leading currency glyphs, one per character: the three glyphs of
  // crystal_powder give three colours and its number none. Names match by case, so Coin gets its
  // own glyph while coin falls back to the uncoloured ki text.
  const Case cases[] = {
      {std::nullopt, 0, u"@0", {}},
      {u"ki_crystal", 2, u"\u2666 2", {purple}},
      {u"crystal_powder", 1000, u"\u2026:\u20261,000", {ColorConstants::magenta, ColorConstants::magenta, ColorConstants::magenta}},
      {u"candy", 1234, u">o< 1,234", {ColorConstants::orange, ColorConstants::orange, ColorConstants::orange}},
      {u"mug", 3, u"\u03c3\u2588 3", {ColorConstants::grey, ColorConstants::grey}},
      {u"balloon", 3, u"c< 3", {ColorConstants::partyPink, ColorConstants::partyPink}},
      {u"warm_stone", 3, u"\u263c 3", {ColorConstants::rarityRare}},
      {u"Coin", 1000000, u"\u00ba1,000,000", {ColorConstants::white}},
      {u"coin", 5, u"@5", {}},
  };
  for (const Case& c : cases) {
    const auto [text, colors] = ShopController::FormatCost(c.value, c.res);
    EXPECT_EQ(text, c.text);
    if (c.colors.empty()) {
      EXPECT_FALSE(colors);
    } else {
      ASSERT_TRUE(colors);
      ASSERT_EQ(colors->size(), c.colors.size());
      for (size_t i = 0; i < c.colors.size(); ++i) EXPECT_TRUE(ColorConstants::Equal((*colors)[i], c.colors[i]));
    }
  }
  // The second cost's colours follow the first text's, white where it had none.
  const auto [first, firstColors] = ShopController::FormatCost(30, std::u16string(u"balloon"));
  const auto [joined, mask] = ShopController::AppendFormattedCost(first, firstColors, 2, std::u16string(u"ki_crystal"));
  EXPECT_EQ(joined, u"c< 30 + \u2666 2");
  ASSERT_TRUE(mask);
  // The mask runs to the last coloured glyph: five characters of the first text, three for the
  // plus and its spaces, then the crystal at index 8.
  ASSERT_EQ(mask->size(), 9u);
  EXPECT_TRUE(ColorConstants::Equal((*mask)[0], ColorConstants::partyPink));
  EXPECT_TRUE(ColorConstants::Equal((*mask)[4], ColorConstants::white));
  EXPECT_TRUE(ColorConstants::Equal((*mask)[8], purple));
  const auto [plain, none] = ShopController::AppendFormattedCost(u"@5", nullptr, 6, std::nullopt);
  EXPECT_EQ(plain, u"@5 + @6");
  EXPECT_FALSE(none);
}

TEST_F(ShopControllerTest, AMissingCurrencyIsMadeUpWithACrystalForEveryFortyOrPart) {
  ShopData::Entry e;
  e.baseCost = 100;
  e.resourceCostOverride = u"balloon";
  // The pair is the amount paid in the currency, then the crystals. With no balloons, 100 are
  // missing and 100 / 40 rounds up to 3; holding 30 leaves 70 missing, which rounds up to 2.
  EXPECT_EQ(ShopController::ComputeSupplementaryCrystalCost(e), std::make_pair(0, 3));
  Hold(u"balloon", 30);
  EXPECT_EQ(ShopController::ComputeSupplementaryCrystalCost(e), std::make_pair(30, 2));
  e.baseCost = 30;
  EXPECT_EQ(ShopController::ComputeSupplementaryCrystalCost(e), std::make_pair(30, 0));
  AsciiString label;
  e.baseCost = 100;
  EXPECT_EQ(ShopController::SetCostLabelCrystalSupplementResources(label, e, true), std::make_pair(30, 2));
  EXPECT_EQ(label.Value(), u"c< 30 + \u2666 2");
}

TEST_F(ShopControllerTest, TheSectionKeepsStatesQueuesAndBundlesAndSkipsADoubledId) {
  const auto state = ShopController::GetShopState(u"mushroom_shop");
  state->fullEntries[0]->amountPurchased = 1;
  ShopController::treasuresToOpen = {u"treasure_2", u"lost"};
  ShopController::totalPurchases = 7;
  ShopController::hasSeenShopkeeper = true;
  LimitedTimeBundlesController::singleton().completedBundles = {u"iap_ashen"};
  const std::u16string saved = ShopController::SerializeShopStates();
  ShopController::ClearProgress();
  EXPECT_TRUE(ShopController::ShopStateIds().empty());
  ShopController::ParseShopStates(saved);
  // The clock still shows the day of generation, so this request returns the parsed state; a
  // restock would have lost the purchase.
  const auto back = ShopController::GetShopState(u"mushroom_shop");
  EXPECT_EQ(back->fullEntries.size(), state->fullEntries.size());
  EXPECT_EQ(back->fullEntries[0]->amountPurchased, 1);
  // Compared in whole seconds, since the saved dates carry nothing finer.
  EXPECT_EQ(back->dateGenerated.Ticks() / engine::TimeSpan::TicksPerSecond,
            state->dateGenerated.Ticks() / engine::TimeSpan::TicksPerSecond);
  EXPECT_EQ(ShopController::treasuresToOpen, (std::vector<std::u16string>{u"treasure_2", u"lost"}));
  EXPECT_EQ(ShopController::totalPurchases, 7);
  EXPECT_TRUE(ShopController::hasSeenShopkeeper);
  EXPECT_TRUE(LimitedTimeBundlesController::singleton().HasCompletedBundle(u"iap_ashen"));

  // The id gone has no record and is left out. The text also lacks the treasure queue and purchase
  // total, so both must fall back to empty and 0 instead of keeping values from the previous read.
  const std::u16string doubled =
      u"{ids:[mushroom_shop,mushroom_shop,gone],mushroom_shop:{shopId:mushroom_shop,fullEntries:[],"
      u"dateFirstOpened:\"03/15/2024 10:00:00\",dateGenerated:\"03/15/2024 10:00:00\",totalDaysOpen:2}}";
  ShopController::ParseShopStates(doubled);
  EXPECT_EQ(log.CountErrors("Duplicate shop state key mushroom_shop parsing will skip."), 1);
  EXPECT_EQ(ShopController::ShopStateIds(), std::vector<std::u16string>{u"mushroom_shop"});
  EXPECT_TRUE(ShopController::treasuresToOpen.empty());
  EXPECT_EQ(ShopController::totalPurchases, 0);
  // A broken record is logged and left out; the others are read.
  ShopController::ParseShopStates(u"{ids:[a,b],a:{shopId:a,totalDaysOpen:lots},b:{shopId:b,totalDaysOpen:4},totalPurchases:2}");
  EXPECT_EQ(log.CountErrors("Shop state a does not read"), 1);
  // The mushroom_shop state from the earlier read has gone too, because a read replaces the states
  // instead of adding to them.
  EXPECT_EQ(ShopController::ShopStateIds(), std::vector<std::u16string>{u"b"});
  EXPECT_EQ(ShopController::totalPurchases, 2);
}

}  // namespace
}  // namespace glyphrun
