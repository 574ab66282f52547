// The treasure factory: resolving drops and rolling kinds, the rarity draw, chest contents from
// shop pools and the special kinds, the probability display and its event boost, the saved
// dates, and what it does with broken descriptions.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "events/EventData.h"
#include "foundation/Utils.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "shop/ShopController.h"
#include "shop/ShopData.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

using itemtest::LogLines;
using K = TreasureItem::Type;
using RT = ItemData::Rarity::Type;

// NextDouble gives the queued values (then 0.5); integer draws give their lower bound.
class QueuedRandom : public engine::IRandom {
 public:
  // The star factor test refills this before each drop. Assigning replaces whatever is left, so
  // the first draw of a drop is the value the test chose and later draws are 0.5.
  std::deque<double> doubles;
  int Next() override { return 0; }
  int Next(int) override { return 0; }
  int Next(int a, int) override { return a; }
  double NextDouble() override {
    if (doubles.empty()) return 0.5;
    const double d = doubles.front();
    doubles.pop_front();
    return d;
  }
  void NextBytes(std::span<std::uint8_t>) override {}
};

class EventWithBoost : public itemtest::ScriptedEvents {
 public:
  // Hands out the address of this component's own data, so a test that changes data changes the
  // event for the next query, with nothing to register again.
  [[nodiscard]] const EventData* GetActiveAndStartedEvent() const override { return &data; }
  EventData data;
};

// Registers the shop before returning it, so the factory can find it by its id while the test
// passes the same object by pointer.
std::shared_ptr<ShopData> Shop(std::u16string_view text) {
  auto shop = std::make_shared<ShopData>(ShopData::FromString(text));
  ShopController::AddShop(shop);
  return shop;
}

class TreasureFactoryTest : public testing::Test {
 protected:
  // The fake clock is installed before the factory is made, so that the dates the tests compare
  // come from a clock that moves only when a test advances it.
  void SetUp() override {
    ResetGameStatics();
    engine::Clock::UseFake();
    // The game object belongs to the world; the fixture keeps a plain pointer to its component and
    // never deletes it.
    factory = engine::World::Get().CreateGameObject("Treasures")->AddComponent<TreasureFactory>();
    // The common list has six ids so that a count can be split into several distinct stacks, while
    // the humble list has one, which forces a single stack.
    Shop(
        u"{id:mushroom_shop,permutableEntries:[{id:v2_common,entries:[a,b,c,d,e,f]},{id:v2_humble,entries:[a]"
        u"},"
        u"{id:v2_complex,entries:[x]},{id:v2_delta,entries:[x]}],"
        u"entries:[{id:a},{id:b},{id:c},{id:d},{id:e},{id:f},{id:x}]}");
    // The skullnata pool holds x alone, so the pool entry of a skullnata chest is known whatever
    // the seed.
    Shop(u"{id:zorid_shop,permutableEntries:[{id:skullnata,entries:[x]}],entries:[{id:x}]}");
  }
  void TearDown() override {
    ResetGameStatics();
    engine::Clock::Reset();
  }

  // The members are built before SetUp runs and destroyed after TearDown, so the log is already
  // collecting when the factory is created.
  itemtest::Prototypes protos;
  TreasureFactory* factory = nullptr;
  LogLines log;
};

TEST_F(TreasureFactoryTest, TablesHoldTheGameValuesAndNonCommonTablesNeverGiveCommon) {
  // The first number of a table is the total of the draw and the others are the shares of the
  // rarities above Common, which gets what they leave. Here that is 122880 - 1024 - 64 = 121792
  // chances in 122880.
  EXPECT_EQ(factory->rarityChancesHumbleTreasure,
            (TreasureFactory::RarityTable{122880, 1024, 64, 0, 0, 0, 0}));
  EXPECT_EQ(factory->rarityChancesCommonTreasure,
            (TreasureFactory::RarityTable{109600, 1024, 61, 11, 0, 0, 0}));
  EXPECT_EQ(factory->rarityChancesGiantTreasure,
            (TreasureFactory::RarityTable{15800, 2180, 158, 32, 0, 0, 0}));
  EXPECT_EQ(factory->rarityChancesRareTreasure, (TreasureFactory::RarityTable{1000, 530, 240, 27, 3, 0, 0}));
  EXPECT_EQ(factory->rarityChancesEpicTreasure, (TreasureFactory::RarityTable{200, 26, 90, 69, 14, 1, 0}));
  // The shares 50 + 240 + 101 + 8 + 1 add up to the total of 400, so nothing is left for Common.
  // The epic table does the same: 26 + 90 + 69 + 14 + 1 = 200. A changed share needs the total
  // changed with it, or Common comes back.
  EXPECT_EQ(factory->rarityChancesSkullTreasure, (TreasureFactory::RarityTable{400, 50, 240, 101, 8, 1, 0}));
  EXPECT_EQ(factory->rarityChancesEmeraldTreasure, factory->rarityChancesEpicTreasure);
  factory->SetSeed(7);
  int rareCommon = 0;
  for (int i = 0; i < 2000; ++i) {
    EXPECT_NE(TreasureFactory::SelectRarity(&factory->rarityChancesSkullTreasure), RT::Common);
    rareCommon += TreasureFactory::SelectRarity(&factory->rarityChancesRareTreasure) == RT::Common ? 1 : 0;
  }
  // The rare table leaves 1000 - (530 + 240 + 27 + 3) = 200 of 1000 for Common, hence 0.2. One
  // standard deviation over 2000 draws is about 0.009, so the tolerance is a little over three of
  // them.
  EXPECT_NEAR(rareCommon / 2000.0, 0.2, 0.03);
  EXPECT_EQ(TreasureFactory::SelectRarity(nullptr), RT::Common);
}

TEST_F(TreasureFactoryTest, ABadRarityTableOnTheTemplateReadsAsAbsent) {
  // One table is too short and the other has seven entries but a negative one. Both are refused
  // with the same message, which is why two errors are counted below.
  auto fields = engine::TemplateFields::Parse(
      u"{rarityChancesFTUE:[10,1,1],rarityChancesRareTreasure:[10,-1,0,0,0,0,0]}");
  ASSERT_TRUE(fields);
  factory->ReadFields(*fields);
  EXPECT_TRUE(factory->rarityChancesFTUE.empty());
  // The values the factory had before the read are not kept: a refused table ends up empty, and an
  // empty table draws Common just as a null one does.
  EXPECT_TRUE(factory->rarityChancesRareTreasure.empty());
  EXPECT_EQ(log.CountErrors("needs 7 entries"), 2);
  EXPECT_EQ(TreasureFactory::SelectRarity(&factory->rarityChancesRareTreasure), RT::Common);
}

TEST_F(TreasureFactoryTest, StarFactorsAndTheEmeraldBandAtARollOfZero) {
  // The bands lie along the roll in the order emerald, rare, common, and what is beyond them is
  // humble. The emerald band has no width here, yet a roll of exactly 0 still falls in it.
  factory->LoadTreasureData(
      u"{treasures:[{id:t,chanceCommon:0.1,chanceEmerald:0,chanceRare:0.1,chanceRarePerStar:0.1}]}");
  auto random = std::make_unique<QueuedRandom>();
  QueuedRandom* r = random.get();
  // The factory takes ownership of the generator, so r is only borrowed and is good for as long as
  // this generator stays installed.
  TreasureFactory::SetRandom(std::move(random));
  r->doubles = {0.0};
  EXPECT_EQ(factory->GetTreasureWithId(u"t", 0, u"")->type, K::Emerald);
  // Stars 0, 6 and 10 give factors 0, 1 and 5: the rare band ends at 0.1, 0.2 and 0.6.
  const struct {
    // The common band is 0.1 wide and starts where the rare one ends. At 0 stars it covers 0.1 to
    // 0.2, so 0.15 is Common and 0.9 is Humble. At 6 stars rare reaches 0.2, so 0.15 becomes Rare
    // and 0.25 is Common. At 10 stars common covers 0.6 to 0.7, which takes 0.65.
    int32_t stars;
    double roll;
    K kind;
  } cases[] = {{0, 0.15, K::Common}, {6, 0.15, K::Rare},    {6, 0.25, K::Common},
               {10, 0.55, K::Rare},  {10, 0.65, K::Common}, {0, 0.9, K::Humble}};
  for (const auto& c : cases) {
    r->doubles = {c.roll};
    EXPECT_EQ(factory->GetTreasureWithId(u"t", c.stars, u"")->type, c.kind) << c.stars << " " << c.roll;
  }
}

// The probability display shows such a record as its own kind for sure; the drop agrees, where
// a roll would make it humble, and its gold and emerald chances are not rolled either.
TEST_F(TreasureFactoryTest, ARecordWithoutKindChancesDropsAsAChestOfItsOwnKind) {
  // The gem record has both of its special chances at 1, so it would turn into another kind if
  // they were consulted. The skull is reached through a collection to show that the rule holds
  // there too.
  factory->LoadTreasureData(
      u"{treasures:[{id:skull,type:Skullnata},{id:gem,type:Gem,chanceGold:1,chanceEmerald:1}],"
      u"dropCollections:[{collectionId:c,drops:[{treasureId:skull,incidence:1}]}]}");
  factory->SetSeed(3);
  const auto skull = factory->GetTreasureWithId(u"c", 2, u"");
  ASSERT_TRUE(skull);
  EXPECT_EQ(skull->type, K::Skullnata);
  ASSERT_GE(skull->items->size(), 3u);
  EXPECT_EQ(*(*skull->items)[2].id, u"x");  // the skullnata list of the zorid shop
  // Slot 9 is the skullnata's. The collection has a single drop, whose share is 1 of 1, so the
  // value is exactly 1 and can be compared without a tolerance.
  EXPECT_EQ(factory->GetTreasureProbabilities(u"c", 2, u"")[9], 1.0f);
  const auto gem = factory->GetTreasureWithId(u"gem", 0, u"");
  ASSERT_TRUE(gem);
  EXPECT_EQ(gem->type, K::Gem);
  ASSERT_EQ(gem->items->size(), 1u);
  EXPECT_NE((*gem->items)[0].id->find(u"_gem"), std::u16string::npos);
  EXPECT_EQ((*gem->items)[0].element, ItemData::Element::Stone);
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

// The properties checked here must hold for every split the generator picks, so the loop tries
// forty seeds instead of pinning the outcome of one.
TEST_F(TreasureFactoryTest, ACommonListMakesDistinctStacksAndARarerRollAddsOneEntry) {
  const std::shared_ptr<ShopData> shop = ShopController::GetShopById(u"mushroom_shop");
  for (int32_t seed = 0; seed < 40; ++seed) {
    factory->SetSeed(seed);
    const auto items = factory->MakeItemsForTreasure(shop.get(), 12, u"v2_common", nullptr, {});
    ASSERT_FALSE(items.empty());
    int32_t sum = 0;
    std::vector<std::u16string> ids;
    for (const auto& e : items) {
      // Each stack states its size in countMin, and together the stacks must come to the 12 that
      // were asked for, with no id used twice.
      sum += e.countMin;
      EXPECT_EQ(std::count(ids.begin(), ids.end(), *e.id), 0);
      ids.push_back(*e.id);
      EXPECT_EQ(e.rarityType, RT::Common);
    }
    EXPECT_EQ(sum, 12);
    // The first stack takes half of the count, or one more: 6 or 7 of 12. The remaining ids share
    // the rest.
    EXPECT_TRUE(items[0].countMin == 6 || items[0].countMin == 7) << items[0].countMin;
  }
  // With a total of 1 and an Uncommon share of 1, every draw gives Uncommon. The rarer item goes
  // first as a single piece and is paid for out of the count, so 12 - 1 = 11 remain for the plain
  // stacks.
  const TreasureFactory::RarityTable always{1, 1, 0, 0, 0, 0, 0};
  const auto items = factory->MakeItemsForTreasure(shop.get(), 12, u"v2_common", &always, {});
  EXPECT_EQ(items[0].rarityType, RT::Uncommon);
  EXPECT_EQ(items[0].countMin, 1);
  int32_t rest = 0;
  for (size_t i = 1; i < items.size(); ++i) rest += items[i].countMin;
  EXPECT_EQ(rest, 11);
  // One usable id: a single stack of all.
  const auto single = factory->MakeItemsForTreasure(shop.get(), 5, u"v2_humble", nullptr, {});
  ASSERT_EQ(single.size(), 1u);
  EXPECT_EQ(single[0].countMin, 5);
}

TEST_F(TreasureFactoryTest, PoolIdsWithoutEntriesOrRequirementsAreLeftOut) {
  // The pool has one id of each sort: ghost has no entry in the shop and is reported, locked has
  // an entry whose flag is not set and is dropped without that error, and runestone is usable.
  auto shop = Shop(
      u"{id:s,permutableEntries:[{id:p,entries:[ghost,locked,runestone]}],"
      u"entries:[{id:locked,requiresFlag:never_set},{id:runestone}]}");
  const auto items = factory->MakeItemsForTreasure(shop.get(), 1, u"p", nullptr, {});
  EXPECT_EQ(log.CountErrors("Treasure Factory wants to make item ghost but the shop is missing that entry."),
            1);
  ASSERT_EQ(items.size(), 1u);
  // Without elements a runestone becomes a wand of Stone.
  EXPECT_EQ(*items[0].id, u"wand");
  EXPECT_EQ(items[0].element, ItemData::Element::Stone);
  // An unknown pool is not fatal: the result is an empty list and one logged error, so callers
  // have to cope with a chest that has no items.
  EXPECT_TRUE(factory->MakeItemsForTreasure(shop.get(), 1, u"absent", nullptr, {}).empty());
  EXPECT_EQ(log.CountErrors("Insufficient itemIds to make items for treasure"), 1);
}

TEST_F(TreasureFactoryTest, ALostChestWithEveryUniqueExcludedHoldsCrystalsAndRenewsTheDate) {
  protos.factory->uniqueIds = {u"lost_blade"};
  // The only unique there is needs a flag that is not set, which leaves the lost chest nothing to
  // offer and brings on the crystals.
  Shop(u"{id:zorid_shop,entries:[{id:lost_blade,requiresFlag:never_set}]}");
  auto& clock = engine::Clock::UseFake();
  // The dates are cleared before the clock moves. After the three hours no cleared date can equal
  // the present time, so the match at the end shows that making the chest wrote uniqueDate.
  factory->ClearProgress();
  clock.Advance(engine::TimeSpan::FromHours(3));
  for (int i = 0; i < 20; ++i) {
    const auto items = factory->MakeShopTreasureData(u"mushroom_shop", K::Lost, {});
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(*items[0].id, u"ki_crystal");
    EXPECT_GE(items[0].countMin, 5);
    EXPECT_LE(items[0].countMin, 9);
  }
  EXPECT_EQ(factory->uniqueDate, engine::Clock::Get().LocalNow());
}

TEST_F(TreasureFactoryTest, AKiChestHoldsCrystalsForItsPetalsAndKi) {
  ProgressFlags::SetFlag(u"first_moonbloom_acquired", true);
  // Utils keeps its generator in shared state, so the test installs a fixed seed for repeatable
  // draws and hands back null when it is done.
  Utils::SetRandom(std::make_unique<engine::SubtractiveRandom>(3));
  int withPetals = 0;
  for (int i = 0; i < 200; ++i) {
    const auto items = factory->MakeShopTreasureData(u"mushroom_shop", K::Ki, {});
    // The petals are looked up in a pass of their own because the crystal limits depend on them
    // and the order of the entries is not assumed. Without petals p stays 0.
    int32_t p = 0;
    for (const auto& e : items) {
      if (*e.id == u"moonbloom_petal") p = e.countMin;
    }
    withPetals += p > 0 ? 1 : 0;
    for (const auto& e : items) {
      if (*e.id == u"ki_crystal") {
        // Petals lower both limits, the upper one twice as fast. Without petals there are 5 to 9
        // crystals, with one petal 4 to 7, with two 3 to 5.
        EXPECT_GE(e.countMin, 5 - p);
        EXPECT_LE(e.countMin, 10 - 2 * p - 1);
      }
      if (*e.id == u"ki") {
        EXPECT_GE(e.countMin, 500);
        EXPECT_LE(e.countMin, 4999);
      }
    }
  }
  EXPECT_GT(withPetals, 0);
  Utils::SetRandom(nullptr);
}

TEST_F(TreasureFactoryTest, TheFirstEmeraldEggHoldsABudAndTheSkullnataKeepsItsOrder) {
  // Making this chest also changes progress: it sets the egg flag and stamps the bud date with the
  // present time.
  const auto egg = factory->MakeShopTreasureData(u"mushroom_shop", K::Emerald, {});
  ASSERT_EQ(egg.size(), 1u);
  EXPECT_EQ(*egg[0].id, u"moonbloom_bud");
  EXPECT_TRUE(ProgressFlags::GetFlag(u"got_emerald_egg"));
  EXPECT_EQ(factory->moonbloomBudDate, engine::Clock::Get().LocalNow());
  factory->SetSeed(1);
  const auto skull = factory->MakeShopTreasureData(u"zorid_shop", K::Skullnata, {ItemData::Element::Fire});
  ASSERT_GE(skull.size(), 3u);
  const std::u16string first = *skull[0].id;
  // The contents come in a fixed order: a resource, then a runestone or wand, then the entry from
  // the shop's skullnata pool. Other tests read the third entry by its index and rely on it.
  EXPECT_TRUE(first == u"ki" || first == u"stone" || first == u"wood" || first == u"tar" ||
              first == u"bronze");
  EXPECT_TRUE(*skull[1].id == u"runestone" || *skull[1].id == u"wand");
  EXPECT_EQ(*skull[2].id, u"x");
}

TEST_F(TreasureFactoryTest, ProbabilitiesOfRecordsCollectionsAndTheEventBoost) {
  factory->LoadTreasureData(
      u"{treasures:[{id:t,chanceCommon:0.25,chanceGiant:0.25},{id:fixed,type:Rare,items:[{id:a}]},"
      u"{id:r,type:Rare}],dropCollections:[{collectionId:c,drops:[{treasureId:t,incidence:1},"
      u"{treasureId:r,incidence:1}]}]}");
  const auto p = factory->GetTreasureProbabilities(u"t", 0, u"");
  // Humble has no chance of its own and takes the remainder: 1 - 0.25 - 0.25 = 0.5. Slots 1, 2 and
  // 3 are Common, Giant and Rare.
  EXPECT_FLOAT_EQ(p[0], 0.5f);
  EXPECT_FLOAT_EQ(p[1], 0.25f);
  EXPECT_FLOAT_EQ(p[2], 0.25f);
  const auto c = factory->GetTreasureProbabilities(u"c", 0, u"");
  // Each drop has half of the incidence. Only t can be humble, giving 0.5 * 0.5 = 0.25, while r
  // has no chances and counts wholly as Rare, giving 0.5 * 1 = 0.5.
  EXPECT_FLOAT_EQ(c[0], 0.25f);
  EXPECT_FLOAT_EQ(c[3], 0.5f);
  // A fixed record is returned as it is.
  EXPECT_EQ(factory->GetTreasureWithId(u"fixed", 3, u"")->type, K::Rare);
  EXPECT_EQ(*factory->GetTreasureWithId(u"fixed", 3, u"")->items->at(0).id, u"a");

  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<EventWithBoost>();
  // The coefficient of 2 doubles the kinds above humble, 0.25 to 0.5 each, and humble pays for it,
  // falling from 0.5 to 0. The total stays 1. The boost applies only when the location asked for
  // is the event's own.
  factory->uniqueCoefficient = 1;
  events->data.uniqueCoeficient = 2;
  events->data.qualityOverQuantity = true;
  events->data.uniqueLocation = u"q";
  const auto boosted = factory->GetTreasureProbabilities(u"t", 0, u"q");
  EXPECT_FLOAT_EQ(boosted[0], 0);
  EXPECT_FLOAT_EQ(boosted[1], 0.5f);
  EXPECT_FLOAT_EQ(boosted[2], 0.5f);
  for (size_t i = 3; i < boosted.size(); ++i) EXPECT_FLOAT_EQ(boosted[i], 0);
  // Another location, or a coefficient of 1, leaves it.
  EXPECT_FLOAT_EQ(factory->GetTreasureProbabilities(u"t", 0, u"elsewhere")[0], 0.5f);
  events->data.uniqueCoeficient = 1;
  EXPECT_FLOAT_EQ(factory->GetTreasureProbabilities(u"t", 0, u"q")[0], 0.5f);
}

TEST_F(TreasureFactoryTest, ACollectionThatReachesItselfGivesNothingOnceLogged) {
  // The id names both a record and a collection, and the collection wins, so its only drop leads
  // back to itself. The record's chances are never reached.
  factory->LoadTreasureData(
      u"{treasures:[{id:loop,chanceCommon:0.5}],"
      u"dropCollections:[{collectionId:loop,drops:[{treasureId:loop,incidence:1}]}]}");
  EXPECT_FALSE(factory->GetTreasureWithId(u"loop", 0, u""));
  EXPECT_EQ(log.errors.size(), 1u);
  const auto p = factory->GetTreasureProbabilities(u"loop", 0, u"");
  for (float v : p) EXPECT_EQ(v, 0);
  // The loop is reported once per request, not once per step: one error for the drop and a second
  // for the display, which answers with zeros in all slots.
  EXPECT_EQ(log.errors.size(), 2u);
}

TEST_F(TreasureFactoryTest, BrokenAndRepeatedRecordsAreSkippedAndTheRestLoads) {
  factory->treasureDrop0 = "Items/Treasures/treasure_0";
  // A faulty record costs only itself. The two repeats are a and c, and the two unreadable records
  // are bad, with an unknown type, and num, whose chance is not a number.
  factory->LoadTreasureData(
      u"{treasures:[{id:a,chanceCommon:0.5},{id:a,chanceCommon:0.1},{id:bad,type:Sparkly},"
      u"{id:num,chanceRare:lots},{id:b,chanceGiant:0.5}],"
      u"dropCollections:[{collectionId:c,drops:[{treasureId:a}]},{collectionId:c},{collectionId:d,drops:[{"
      u"treasureId:b,incidence:2}]}]}");
  EXPECT_EQ(factory->treasuresById.size(), 2u);
  // The first record with an id wins: a keeps 0.5, not the 0.1 of its repeat.
  EXPECT_FLOAT_EQ(factory->treasuresById.at(u"a").chanceCommon, 0.5f);
  EXPECT_TRUE(factory->treasuresById.contains(u"b"));
  EXPECT_TRUE(factory->treasureCollectionsById.contains(u"d"));
  EXPECT_EQ(log.CountErrors("is repeated"), 2);
  EXPECT_EQ(log.CountErrors("record does not read"), 2);
  // A drop without incidence counts 0, so that collection gives nothing.
  EXPECT_FALSE(factory->GetTreasureWithId(u"c", 0, u""));
  EXPECT_EQ(log.CountErrors("Could not find treasure with id c"), 1);
  EXPECT_TRUE(factory->GetTreasureWithId(u"d", 0, u""));
}

TEST_F(TreasureFactoryTest, TheDatesRoundTripAndAnUnreadableDateKeepsItsClearedValue) {
  auto& clock = engine::Clock::UseFake();
  factory->ClearProgress();
  clock.Advance(engine::TimeSpan::FromHours(5));
  factory->uniqueDate = clock.LocalNow().AddDays(-1);
  factory->goldDate = clock.LocalNow().AddDays(-2);
  const std::u16string text = factory->Serialize();
  const engine::DateTime unique = factory->uniqueDate;
  const engine::DateTime gold = factory->goldDate;
  factory->Parse(text);
  // Compared in whole seconds, so the saved text is not required to keep any finer part of a date.
  EXPECT_EQ(factory->uniqueDate.Ticks() / engine::TimeSpan::TicksPerSecond,
            unique.Ticks() / engine::TimeSpan::TicksPerSecond);
  EXPECT_EQ(factory->goldDate.Ticks() / engine::TimeSpan::TicksPerSecond,
            gold.Ticks() / engine::TimeSpan::TicksPerSecond);
  EXPECT_NE(text.find(u"uniqueDate"), std::u16string::npos);
  EXPECT_LT(text.find(u"uniqueDate"), text.find(u"resonantClayDate"));

  factory->Parse(std::u16string(u"{hourglassDate:\"not a date\",crystalDate:20240315}"));
  // Parse starts from cleared dates, which lie 15 days before the present, and overwrites those it
  // can read. The unreadable one therefore stays at the cleared value, while an eight-digit number
  // is read as year, month and day.
  EXPECT_EQ(factory->hourglassDate, clock.LocalNow().AddDays(-15));
  EXPECT_EQ(factory->crystalDate, engine::DateTime::FromParts(2024, 3, 15));
  EXPECT_EQ(log.CountErrors("hourglassDate does not read"), 1);

  TreasureFactory::UNIQUE_ENABLED = false;
  const std::u16string empty = factory->Serialize();
  // With the switch off no date is written, and reading such a text gives cleared dates rather
  // than keeping those the factory held.
  EXPECT_EQ(empty.find(u"Date"), std::u16string::npos);
  factory->Parse(empty);
  EXPECT_EQ(factory->goldDate, clock.LocalNow().AddDays(-15));
}

TEST_F(TreasureFactoryTest, ChestIdsNameTheirKindsAndElementChestsTheirElement) {
  protos.Add(u"{type:TreasureItem,id:treasure_2,treasureType:Giant}");
  factory->SetSeed(2);
  // Passing no contents makes the factory roll them, and a giant chest comes to 12 pieces. A
  // contents list that is passed in, as for the second chest below, takes the place of the roll.
  TreasureItem* giant = factory->MakeTreasureItem(u"mushroom_shop", u"treasure_2", {}, std::nullopt);
  ASSERT_NE(giant, nullptr);
  EXPECT_EQ(giant->type, K::Giant);
  ASSERT_TRUE(giant->itemsInTreasure);
  int32_t sum = 0;
  for (const auto& e : *giant->itemsInTreasure) sum += e.countMin;
  EXPECT_EQ(sum, 12);
  // Chests never stack: each is its own group.
  TreasureItem* other =
      factory->MakeTreasureItem(u"mushroom_shop", u"treasure_2", {}, giant->itemsInTreasure);
  EXPECT_NE(giant->GetGroupId(), other->GetGroupId());
  EXPECT_EQ(TreasureFactory::TypeForTreasureId(u"quest_fire_treasure"), K::Element);
  EXPECT_EQ(TreasureFactory::TypeForTreasureId(u"emerald_egg"), K::Emerald);
  // An id that matches no known kind counts as Common instead of failing.
  EXPECT_EQ(TreasureFactory::TypeForTreasureId(u"anything"), K::Common);
  // The element is taken from the id itself, since the list of elements passed in is empty.
  TreasureItem* fire = factory->MakeTreasureItem(u"mushroom_shop", u"quest_fire_treasure", {}, std::nullopt);
  for (const auto& e : *fire->itemsInTreasure) EXPECT_EQ(e.element, ItemData::Element::Fire);
  // The record keeps the suffix and the contents.
  Item* back = ItemFactory::ItemFromString(giant->ToString());
  auto* chest = dynamic_cast<TreasureItem*>(back);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->GetGroupId(), giant->GetGroupId());
  ASSERT_TRUE(chest->itemsInTreasure);
  EXPECT_EQ(*chest->itemsInTreasure, *giant->itemsInTreasure);
}

TEST_F(TreasureFactoryTest, AShinyChestHoldsAMissingShinyOrElseTheShine) {
  auto* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  const std::vector<std::u16string> ids = TreasureFactory::MakeListOfPossibleShinyItemIds();
  ASSERT_EQ(ids.size(), 11u);
  // The arguments are the rarity bonus and the level, and both appear unchanged in the entry. A
  // bonus of 5 gives Heroic here, while 12 gives Legendary further down.
  TreasureItem* chest = factory->MakeShinyTreasure(5, 3, u"treasure_shiny");
  ASSERT_NE(chest, nullptr);
  EXPECT_TRUE(chest->isShiny);
  ASSERT_TRUE(chest->itemsInTreasure);
  ASSERT_EQ(chest->itemsInTreasure->size(), 1u);
  const Data::ItemInTreasure& missing = chest->itemsInTreasure->front();
  EXPECT_NE(std::find(ids.begin(), ids.end(), *missing.id), ids.end());
  EXPECT_EQ(missing.level, 3);
  EXPECT_EQ(missing.element, ItemData::Element::Poison);  // the one loot element with no location open
  EXPECT_EQ(missing.rarityType, RT::Heroic);
  EXPECT_EQ(missing.rarityBonus, 5);
  EXPECT_TRUE(missing.showTreasureColor);

  // Unsocketed shinies are owned in every element: nothing is missing any more.
  for (const std::u16string& id : ids) {
    protos.AddPlain(id);
    Item* shiny = ItemFactory::MakeItem(id);
    ASSERT_NE(shiny, nullptr);
    // Marked before it is added, so that the inventory receives it as a shiny item from the start.
    shiny->isShiny = true;
    inventory->AddItem(shiny, 1, false);
  }
  struct Case {
    int32_t bonus;
    std::vector<std::u16string> contents;
  };
  // Once nothing is missing, a bonus of 0 or below leaves the shine alone. A positive one puts an
  // enchantment in front, which carries the rarity, the bonus and the colour flag, while the shine
  // stays unflagged.
  for (const Case& c : {Case{0, {u"shiny"}}, Case{-1, {u"shiny"}}, Case{12, {u"enchantment", u"shiny"}}}) {
    SCOPED_TRACE(c.bonus);
    const auto items = factory->MakeShinyItemsInTreasure(c.bonus, 3);
    std::vector<std::u16string> got;
    for (const auto& e : items) got.push_back(*e.id);
    EXPECT_EQ(got, c.contents);
    if (c.bonus > 0) {
      EXPECT_EQ(items[0].rarityType, RT::Legendary);
      EXPECT_EQ(items[0].rarityBonus, c.bonus);
      EXPECT_TRUE(items[0].showTreasureColor);
      EXPECT_FALSE(items[1].showTreasureColor);
    }
  }
}

}  // namespace
}  // namespace glyphrun
