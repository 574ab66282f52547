// Shop definitions: the two key sets, the writer's round trip, the date seed and its draws, the
// stock's expiry over whole dates, bundle clocks and the reader's errors.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "foundation/SlimJson.h"
#include "items/ItemTestSupport.h"
#include "shop/ShopData.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"
#include "shop/ShopStatics.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using itemtest::LogLines;

// These tests feed short definition texts to the shop's parsers and check the resulting objects,
// their written form and the values they derive from the date. The fixture pins the local clock to
// 10:00 on 15 March 2024, and a test that needs another time moves it with At. The clock, the date
// generator and the bundle factory's objects are shared by the whole process, so they are put back
// before and after each test. Without that, a bundle parsed in one test could reach the next with
// its old fields.
class ShopDataTest : public testing::Test {
 protected:
  void SetUp() override {
    shoptest::ResetShopStatics();
    At(DateTime::FromParts(2024, 3, 15, 10, 0));
  }
  void TearDown() override {
    engine::Clock::Reset();
    shoptest::ResetShopStatics();
  }
  static void At(const DateTime& t) { engine::Clock::UseFake().SetLocalNow(t); }
};

TEST_F(ShopDataTest, AMarkedRecordReadsTheShortKeysOnlyAndAPlainOneTheLongKeys) {
  // The text holds both spellings of the same two fields with different values, so the result
  // shows which set was read: with abb:True the cost is 7 and not 50, and the copies are 3 and not
  // 9. Key sets are not mixed, so a writer must use one set for the whole record.
  const auto marked = ShopData::Entry::FromString(u"{abb:True,id:a,baseCost:50,bC:7,co:3,copies:9}");
  EXPECT_EQ(marked->baseCost, 7);
  EXPECT_EQ(marked->copies, 3);
  // Without the mark the same bC:7 is ignored and 50 is read. A negative copies value comes
  // through as written and is not clamped to zero.
  const auto plain = ShopData::Entry::FromString(u"{id:a,baseCost:50,bC:7,copies:-1}");
  EXPECT_EQ(plain->baseCost, 50);
  EXPECT_EQ(plain->copies, -1);
  // Without "copies" nothing is on sale.
  EXPECT_EQ(ShopData::Entry::FromString(u"{id:b}")->copies, 0);
}

TEST_F(ShopDataTest, AnEntryWrittenAndReadBackKeepsEveryFieldButTheDiscount) {
  ShopData::Entry e;
  e.id = u"sword";
  e.itemId = u"socketed_sword";
  e.copies = 3;
  e.baseCost = 100;
  e.costPerBuy = 50;
  e.resourceCostOverride = u"candy";
  e.requiresFlag = u"flag_a";
  e.requiresItem = u"item_b";
  e.replaceWith = u"shield";
  // The replacement is an entry nested inside the entry, so the written text must hold one record
  // within another and the reader must rebuild it as an object of its own.
  e.replacementEntry = ShopData::Entry::FromString(u"{id:shield,copies:1}");
  e.isMobileOnly = true;
  e.title = u"tid_title";
  e.kiReward = 100;
  e.kiPerLevel = 10;
  e.SetTreasures({u"treasure_2", u"lost"});
  e.specialMin = 10;
  e.specialMax = 20;
  e.iconId = u"Sprites/Icons/sword";
  e.element = ItemData::Element::Poison;
  e.rarityBonus = 4;
  e.rngSeed = 12345;
  e.isSmallSlot = true;
  e.amountPurchased = 2;
  // The discount is set to a value other than zero on purpose: reading back 0 then proves that the
  // text does not carry it. A new field that should survive saving needs a line here and a
  // matching check below.
  e.percentOff = 30;
  const auto back = ShopData::Entry::FromString(e.ToString());
  EXPECT_EQ(back->id, e.id);
  EXPECT_EQ(back->itemId, e.itemId);
  EXPECT_EQ(back->copies, 3);
  EXPECT_EQ(back->baseCost, 100);
  EXPECT_EQ(back->costPerBuy, 50);
  EXPECT_EQ(back->resourceCostOverride, e.resourceCostOverride);
  EXPECT_EQ(back->requiresFlag, e.requiresFlag);
  EXPECT_EQ(back->requiresItem, e.requiresItem);
  EXPECT_EQ(back->replaceWith, e.replaceWith);
  ASSERT_TRUE(back->replacementEntry);
  EXPECT_EQ(back->replacementEntry->id, u"shield");
  EXPECT_TRUE(back->isMobileOnly);
  EXPECT_EQ(back->title, e.title);
  EXPECT_EQ(back->kiReward, 100);
  EXPECT_EQ(back->kiPerLevel, 10);
  EXPECT_EQ(back->TreasureIds(), (std::vector<std::u16string>{u"treasure_2", u"lost"}));
  EXPECT_EQ(back->specialMin, 10);
  EXPECT_EQ(back->specialMax, 20);
  EXPECT_EQ(back->iconId, e.iconId);
  EXPECT_EQ(back->element, ItemData::Element::Poison);
  EXPECT_EQ(back->rarityBonus, 4);
  EXPECT_EQ(back->rngSeed, 12345);
  EXPECT_TRUE(back->isSmallSlot);
  EXPECT_EQ(back->amountPurchased, 2);
  EXPECT_EQ(back->percentOff, 0);
  // The defaults are left out and read back as themselves.
  EXPECT_EQ(ShopData::Entry().ToString(), ShopData::Entry::FromString(ShopData::Entry().ToString())->ToString());
}

TEST_F(ShopDataTest, ACopyIsAPlainEntrySharingTreasuresAndReplacementWithoutTheDiscount) {
  // The factory's object is used because its class derives from the plain entry. Copying it shows
  // that the copy drops the derived part.
  auto bundle = LimitedTimeBundleFactory::GetEntryData(u"bundle_midas").entryData;
  bundle->ParseEntry(u"{id:bundle_midas,isEventBundle:True,copies:1,treasures:[skullnata]}");
  bundle->percentOff = 20;
  bundle->replacementEntry = std::make_shared<ShopData::Entry>();
  const auto copy = bundle->Copy();
  // For a polymorphic object typeid looks at the dynamic type, so this fails if Copy returns
  // another bundle instead of a plain entry.
  EXPECT_EQ(typeid(*copy), typeid(ShopData::Entry));
  EXPECT_EQ(copy->percentOff, 0);
  // Comparing raw pointers tells sharing from equal contents. Copy does not clone the treasures or
  // the replacement, so a change made to either through the copy is also seen through the bundle.
  EXPECT_EQ(copy->treasures.get(), bundle->treasures.get());
  EXPECT_EQ(copy->replacementEntry.get(), bundle->replacementEntry.get());
}

TEST_F(ShopDataTest, TheDateSeedAndTheSaleCostStayTheSameAllDay) {
  // The seed follows the date: 15 March gives 2159 and 27 March, twelve days later, gives 2171.
  // The hour plays no part in what the offers below expect.
  EXPECT_EQ(ShopData::GetDateSeed(), 2159);
  At(DateTime::FromParts(2024, 3, 27, 23, 59));
  EXPECT_EQ(ShopData::GetDateSeed(), 2171);
  ShopData::Entry e;
  e.specialMin = 10;
  e.specialMax = 90;
  ShopData::SpecialOffer first(e);
  (void)ShopData::GetDateBasedRandomRange(0, 100, true);  // other draws between
  // The clock moves from 23:59 to 8:00 of the same date, and another draw was made in between. The
  // second offer must still get the first one's cost, so the cost cannot depend on how many draws
  // came before it.
  At(DateTime::FromParts(2024, 3, 27, 8, 0));
  ShopData::SpecialOffer second(e);
  EXPECT_EQ(first.saleCost, second.saleCost);
  EXPECT_EQ(first.copies, 1);
  // With both ends at 10 the range holds a single value, so the cost is known whatever the seed
  // gives.
  e.specialMin = e.specialMax = 10;
  EXPECT_EQ(ShopData::SpecialOffer(e).saleCost, 10);
  // A reseeded run of draws repeats.
  ShopData::InitDateBasedRng();
  // The two draws are kept in order, since reseeding must repeat the sequence and not just its
  // first value.
  const int a = ShopData::GetDateBasedRandomRange(0, 1000, true);
  const int b = ShopData::GetDateBasedRandomRange(0, 1000, true);
  ShopData::InitDateBasedRng();
  EXPECT_EQ(ShopData::GetDateBasedRandomRange(0, 1000, true), a);
  EXPECT_EQ(ShopData::GetDateBasedRandomRange(0, 1000, true), b);
}

// Each row gives the time a stock was made, the time now and whether it has expired. One minute
// across midnight is enough to expire it, while almost 24 hours within one date are not. A clock
// set back a day leaves the stock valid.
TEST_F(ShopDataTest, AStockExpiresOnAnyLaterDateAndNotWhenTheClockGoesBack) {
  struct Case {
    DateTime generated;
    DateTime now;
    bool expired;
  };
  const Case cases[] = {
      {DateTime::FromParts(2024, 3, 15, 23, 59), DateTime::FromParts(2024, 3, 16, 0, 0), true},
      {DateTime::FromParts(2024, 3, 15, 0, 0), DateTime::FromParts(2024, 3, 15, 23, 59), false},
      {DateTime::FromParts(2024, 3, 15, 12, 0), DateTime::FromParts(2024, 3, 14, 12, 0), false},
      // The whole date counts: the same day a year later is another day.
      {DateTime::FromParts(2024, 5, 5, 12, 0), DateTime::FromParts(2025, 5, 5, 12, 0), true},
      {DateTime::FromParts(2024, 5, 5, 12, 0), DateTime::FromParts(2024, 6, 5, 12, 0), true},
  };
  for (const Case& c : cases) {
    ShopData::ShopState s;
    s.dateGenerated = c.generated;
    At(c.now);
    EXPECT_EQ(s.HasExpired(), c.expired) << c.now.Year() << "-" << c.now.Month() << "-" << c.now.Day();
    // The two answers must agree: the seconds to the next restock are zero exactly when the stock
    // has expired, also in the row where the clock goes back.
    EXPECT_EQ(s.RestockSecondsRemaining() == 0, c.expired);
  }
}

TEST_F(ShopDataTest, BundleClocksRunOutAfterTheirDaysAndEventBundlesNever) {
  ShopData::LimitedTimeBundle b;
  b.limitedDays = 2;
  // Before StartClock the remaining time is -1, which means not started and must not be taken for
  // expired.
  EXPECT_EQ(b.GetRemainingSeconds(), -1);
  EXPECT_FALSE(b.HasExpired());
  b.StartClock();
  EXPECT_EQ(b.GetRemainingSeconds(), 2 * 86400);
  // Two days after 10:00 on the 15th is 10:00 on the 17th, so exactly 172800 seconds have passed.
  // The bundle is expired at that very moment, not one second later.
  At(DateTime::FromParts(2024, 3, 17, 10, 0));
  EXPECT_TRUE(b.HasExpired());
  // The event flag wins over a clock that has already run out: the same object goes from expired
  // to endless without a new start date.
  b.isEventBundle = true;
  EXPECT_EQ(b.GetRemainingSeconds(), INT64_MAX);
  EXPECT_FALSE(b.HasExpired());
  // The start date is saved and read back; its presence alone starts the clock.
  b.isEventBundle = false;
  ShopData::LimitedTimeBundle read;
  read.ParseEntry(b.ToString());
  EXPECT_TRUE(read.hasStarted);
  // Dividing the ticks compares whole seconds, so a fraction of a second lost in the text does not
  // matter.
  EXPECT_EQ(read.startDate.Ticks() / engine::TimeSpan::TicksPerSecond, b.startDate.Ticks() / engine::TimeSpan::TicksPerSecond);
}

TEST_F(ShopDataTest, ADefinitionLogsItsDuplicatesAndMissingLayoutsAndReadsMissingArraysAsEmpty) {
  LogLines log;
  const ShopData shop = ShopData::FromString(
      u"{id:s,layouts:[{id:mob_day0,entries:[[a]]}],"
      u"entries:[{id:a,copies:1},{id:a,copies:2}]}");
  ASSERT_EQ(log.CountErrors("Duplicate key 'a' found when parsing shop data. Ignoring entry {id:a,copies:2}"), 1);
  // Both records stay in the list, but the dictionary keeps the first, so looking up a gives 1
  // copy and not 2. Code that walks the list sees the duplicate; code that looks up by id does
  // not.
  EXPECT_EQ(shop.entries.size(), 2u);
  EXPECT_EQ(shop.entriesDict.at(u"a")->copies, 1);
  EXPECT_TRUE(shop.permutableEntries.empty());
  EXPECT_EQ(shop.durationDays, -1);
  // An unknown layout id is logged and answered with the first layout. Null comes back when the
  // definition has no layouts, so callers must allow for it.
  EXPECT_EQ(shop.GetLayout(u"mob_day7"), shop.layouts.front());
  EXPECT_EQ(log.CountErrors("Could not find layout with id mob_day7"), 1);
  EXPECT_EQ(ShopData::FromString(u"{id:t}").GetLayout(u"mob_day0"), nullptr);
  EXPECT_EQ(log.CountErrors("No layouts found"), 1);
  // An unknown element name does not reject the entry: it is logged and the element falls back to
  // Stone.
  EXPECT_EQ(ShopData::Entry::FromString(u"{id:x,element:Lava}")->element, ItemData::Element::Stone);
  EXPECT_EQ(log.CountErrors("Shop entry x names no element: Lava"), 1);
}

TEST_F(ShopDataTest, ABundleTextGivesTheFactorysOneObjectAndAPlainTextANewEntry) {
  const auto a = ShopData::Entry::FromString(u"{id:iap_ashen,limitedDays:2,baseCost:10}");
  // The second text, in short keys, is parsed into the object the first one returned, so its amP:1
  // is visible through a. Parsing a bundle text therefore changes an object that others may hold.
  const auto b = ShopData::Entry::FromString(u"{abb:True,id:iap_ashen,limitedDays:2,amP:1}");
  EXPECT_EQ(a.get(), b.get());
  EXPECT_EQ(a->amountPurchased, 1);
  // The id alone does not pick the factory: without limitedDays the same id gives a separate
  // entry.
  EXPECT_NE(ShopData::Entry::FromString(u"{id:iap_ashen}").get(), a.get());
  // Two ids of one class are two objects.
  EXPECT_NE(ShopData::Entry::FromString(u"{id:bundle_party,isEventBundle:True}").get(),
            ShopData::Entry::FromString(u"{id:bundle_party_spring,isEventBundle:True}").get());
}

}  // namespace
}  // namespace glyphrun
