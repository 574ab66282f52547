// Offline farming on the fake clock: the estimate (treasure space, death, potions, time), a
// run's start and summary, and the rewards the elapsed time turns into, with stand-in
// treasure, inventory, hero and seasonal event.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "QuestTestSupport.h"
#include "abilities/Potion.h"
#include "actors/Hero.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "events/BaseSeasonalEventController.h"
#include "events/EventController.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "items/TreasureFactory.h"
#include "support/Preferences.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

using testing_quests::QuestTest;
using Info = OfflineFarmController::OfflineRunInfo;

// Hands out treasures of the queued types, then humble ones.
class QueuedTreasures : public TreasureFactory {
 public:
  // Ignores the level and the last argument and always returns a treasure. Each call uses up one
  // queued type; with the queue empty the treasure keeps its default type.
  std::optional<Data::Treasure> GetTreasureWithId(std::u16string_view treasureId, int32_t,
                                                  std::u16string_view) override {
    Data::Treasure t;
    t.id = std::u16string(treasureId);
    if (!types.empty()) {
      t.type = types.front();
      types.pop_front();
    }
    return t;
  }
  // Consumed from the front, one per treasure requested, so a test fills it before ProcessRewards
  // in the order it expects the chests.
  std::deque<TreasureItem::Type> types;
};

// Every integer draw gives the same value.
class FixedRandom : public engine::IRandom {
 public:
  // The bounds given to Next are ignored, so the value must itself suit the range the tested code
  // asks for.
  explicit FixedRandom(int v) : value(v) {}
  int Next() override { return value; }
  int Next(int) override { return value; }
  int Next(int, int) override { return value; }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<std::uint8_t>) override {}
  int value;
};

// Answers the two event questions from plain fields, so a test can switch events between two
// checks. Until a test sets them, no controller is reported.
class SeasonalEvents : public EventController {
 public:
  bool IsEventActiveAndStarted(std::u16string_view eventId) const override { return eventId == active; }
  BaseSeasonalEventController* GetActiveSeasonalEventController() const override { return seasonal; }
  std::u16string active;
  // Borrowed, not owned: the test points it at a controller that lives in its own body.
  BaseSeasonalEventController* seasonal = nullptr;
};

class OfflineFarmingTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    clock = &engine::Clock::UseFake();
    auto& world = engine::World::Get();
    inventory = world.CreateGameObject("Inventory")->AddComponent<Inventory>();
    // Prototypes for the ids that rewards turn into items here: the epic chest and the seasonal
    // currency.
    items.AddPlain(u"treasure_4");
    items.AddPlain(u"candy");
    factory = world.CreateGameObject("Treasures")->AddComponent<QueuedTreasures>();
    hero = world.CreateGameObject("Hero")->AddComponent<Hero>();
    // The death and potion tests count down from these 100 hitpoints.
    hero->MaxHitpoints = 100;
    states.hero = engine::Handle<Hero>(hero);
    GameStates::SetSingleton(&states);
    Load(
        u"{quests:[{id:cave,name:Cave,expectedTreasureId:cave_chest,procGenLevel:9},{id:caustic_caves,"
        u"procGenLevel:9}]}");
  }
  void TearDown() override {
    // These three are shared by the whole process and outlive the fixture. Left in place, the next
    // test would see a pointer to a destroyed GameStates, old seasonal rates or a fixed random
    // source.
    GameStates::SetSingleton(nullptr);
    BaseSeasonalEventController::seasonalResourcesPerLoop.clear();
    Utils::SetRandom(nullptr);
    QuestTest::TearDown();
  }
  // Statistics of a run of loopSeconds with the hero losing and regaining hitpoints per loop.
  void Stats(std::u16string_view quest, int32_t difficulty, float loopSeconds, float lost = 0,
             float gained = 0) {
    // Creates the record if it is missing and otherwise overwrites it, so a test may call this
    // again to change its figures. The average time is held in thirtieths of a second: 20 s is
    // stored as 600.
    const auto s = farm->GetStatsForQuest(quest, difficulty, true);
    s->averageTime = loopSeconds * 30;
    s->averageHPLost = lost;
    s->averageHPGained = gained;
  }
  // The runs begin with no treasures held, so the pickup limit is also the free space.
  void Space(int32_t treasures) { inventory->treasurePickupLimit = treasures; }

  engine::FakeClock* clock = nullptr;
  itemtest::Prototypes items;
  Inventory* inventory = nullptr;
  QueuedTreasures* factory = nullptr;
  Hero* hero = nullptr;
  GameStates states;
  ScopedPreferences prefs;
};

// Loops are the free space divided by the treasures per loop, rounded up, and at least 1. The
// caves at difficulty 5 give two per loop: space 9 needs 5 loops, which could hold 10 treasures,
// but the count is capped at 9.
TEST_F(OfflineFarmingTest, LoopsFollowTheTreasureSpace) {
  struct Case {
    const char16_t* quest;
    int32_t difficulty, space, loops, treasures;
  };
  for (const Case& c : {Case{u"cave", 3, 10, 10, 10}, Case{u"caustic_caves", 5, 10, 5, 10},
                        Case{u"caustic_caves", 5, 9, 5, 9}, Case{u"cave", 3, 0, 1, 0}}) {
    Stats(c.quest, c.difficulty, 20);
    Space(c.space);
    const Info info = farm->ComputeOfflineRunInfo(c.quest, c.difficulty, false);
    EXPECT_EQ(info.loopCount, c.loops) << c.space;
    EXPECT_EQ(info.treasuresFound, c.treasures) << c.space;
  }
  // The last case left the space at 0. The estimate still speaks of one loop then, but starting a
  // run is refused and leaves no active run.
  EXPECT_FALSE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 3));
  EXPECT_FALSE(farm->activeRun);
}

TEST_F(OfflineFarmingTest, TotalTimeCountsLoopsAndTheDialogsBetweenThem) {
  Stats(u"cave", 3, 20);
  Space(5);
  const Info info = farm->ComputeOfflineRunInfo(u"cave", 3, false);
  EXPECT_FLOAT_EQ(info.averageLoopSeconds, 20);
  // The 100 is five loops of 20 s. The sum of 121.73 is rounded, not cut, which gives 122.
  EXPECT_EQ(info.totalTimeSeconds, 122);  // round(6 + 15.733334 + 100)
  EXPECT_FALSE(info.runEndsInDeath);
  // Without statistics there is nothing to estimate.
  EXPECT_EQ(farm->ComputeOfflineRunInfo(u"cave", 4, false).loopCount, 0);
}

TEST_F(OfflineFarmingTest, PredictedDeathShortensTheRunDownToTheMinimumShare) {
  Space(9);
  // Star level 5 is two above the difficulty of 3, which is what brings in the minimum share
  // below.
  quests->SetStarDifficultyForQuest(5, u"cave");
  Stats(u"cave", 3, 20, 30);  // 100 hitpoints last three loops
  Info info = farm->ComputeOfflineRunInfo(u"cave", 3, false);
  EXPECT_TRUE(info.runEndsInDeath);
  EXPECT_EQ(info.loopCount, 6);  // the larger of 3 and round(0.66667 x 9)
  EXPECT_EQ(info.treasuresFound, 6);

  // With the star level equal to the difficulty no minimum share applies. The hitpoints go 70, 40,
  // 10 and the fourth loop would be fatal, so three loops count.
  quests->SetStarDifficultyForQuest(3, u"cave");
  info = farm->ComputeOfflineRunInfo(u"cave", 3, false);
  EXPECT_EQ(info.loopCount, 3);

  quests->SetStarDifficultyForQuest(6, u"cave");  // far below the star level: no death at all
  info = farm->ComputeOfflineRunInfo(u"cave", 3, false);
  EXPECT_FALSE(info.runEndsInDeath);
  EXPECT_EQ(info.loopCount, 9);

  // Hitpoints regained as fast as lost: nothing to die of.
  quests->SetStarDifficultyForQuest(3, u"cave");
  // Rewrites the same record. The star level is back at 3, where death did shorten the run, so the
  // full nine loops can only come from the regained hitpoints.
  Stats(u"cave", 3, 20, 30, 30);
  EXPECT_EQ(farm->ComputeOfflineRunInfo(u"cave", 3, false).loopCount, 9);
}

// The estimate plays the loops through in hitpoints and buys a refill when they run out, if the
// resources held cover its price. Both parts of the price are reported with the estimate.
TEST_F(OfflineFarmingTest, PotionRefillsCarryTheHeroThroughAndTheirPriceIsCounted) {
  auto* potion = engine::World::Get().CreateGameObject("potion")->AddComponent<Potion>();
  potion->id = u"potion";
  potion->type = Potion::Type::Healing;
  potion->autoRefill = true;
  potion->costs = std::vector<Data::Cost>{Data::Cost::FromString(u"{resource:Stone,amount:10}"),
                                          Data::Cost::FromString(u"{resource:Tar,amount:2}")};
  // The potion has to be in the inventory for the estimate to count on it.
  inventory->AddItem(potion, 1, false);
  Stats(u"cave", 3, 20, 40);  // 60, 20, -20 ...

  struct Case {
    int32_t space, stone;
    bool death;
    int32_t loops, spentStone;
  };
  // No star level is set for this quest, so a predicted death is not softened by a minimum share.
  for (const Case& c : {Case{3, 0, false, 3, 0},       // dies in the last loop: the run still finishes
                        Case{4, 0, true, 3, 0},        // dies before the last loop
                        Case{4, 10, false, 4, 10}}) {  // one refill at -20 brings it to 80
    Space(c.space);
    // The resources are a singleton, so what one case adds would still be there in the next.
    InventoryResources::singleton().Clear();
    InventoryResources::singleton().AddResourceOfType(Data::Resource::Stone, c.stone);
    // Tar is plentiful in each case, which leaves Stone alone to decide whether the refill can be
    // paid.
    InventoryResources::singleton().AddResourceOfType(Data::Resource::Tar, 100);
    const Info info = farm->ComputeOfflineRunInfo(u"cave", 3, false);
    EXPECT_EQ(info.runEndsInDeath, c.death) << c.space << " " << c.stone;
    EXPECT_EQ(info.loopCount, c.loops) << c.space << " " << c.stone;
    // A and B follow the order of the potion's costs. The types are filled in even when nothing is
    // spent; one refill costs 10 Stone and 2 Tar, hence the division by 5.
    EXPECT_EQ(info.resSpentAmountA, c.spentStone);
    EXPECT_EQ(info.resSpentTypeA, Data::Resource::Stone);
    EXPECT_EQ(info.resSpentAmountB, c.spentStone / 5);
    EXPECT_EQ(info.resSpentTypeB, Data::Resource::Tar);
  }
}

// Checks both edges of each range: the caves double from 5 to 15 inclusive, and the plateau from 6
// on while summer is active. The calls are static and find the event component through the world,
// so changing its field is enough to switch events.
TEST_F(OfflineFarmingTest, TreasuresPerLoop) {
  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<SeasonalEvents>();
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"caustic_caves", 4), 1);
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"caustic_caves", 5), 2);
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"caustic_caves", 15), 2);
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"caustic_caves", 16), 1);
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"rocky_plateau", 6), 1);
  events->active = u"summer";
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"rocky_plateau", 6), 2);
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"rocky_plateau", 5), 1);
  events->active = u"halloween";
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"undead_crypt", 1), 2);
  EXPECT_EQ(OfflineFarmController::GetTreasuresPerLoop(u"icy_ridge", 1), 1);
}

// The list for a quest holds one rate per difficulty band: 0 and 5 fall in the first, 6 in the
// second and 16 in the third. Difficulties beyond the bands, and negative ones, take the last
// rate.
TEST_F(OfflineFarmingTest, SeasonalItemsSlowDownPastTheSoftLimit) {
  BaseSeasonalEventController::seasonalResourcesPerLoop[u"cave"] = {1, 2, 3};
  struct Case {
    int32_t difficulty;
    float perLoop;
  };
  for (const Case& c : {Case{0, 1}, Case{5, 1}, Case{6, 2}, Case{16, 3}, Case{99, 3}, Case{-4, 3}}) {
    EXPECT_EQ(OfflineFarmController::GetSeasonalResourcesPerLoop(u"cave", c.difficulty), c.perLoop)
        << c.difficulty;
  }
  // A quest without a list of its own gets 3 per loop, the rate the sums below build on.
  EXPECT_EQ(OfflineFarmController::GetSeasonalResourcesPerLoop(u"other", 5), 3);

  BaseSeasonalEventController controller;
  controller.chanceToDropCurrencyHigh = 2;
  controller.chanceToDropCurrencyLow = 1;
  controller.currencySoftLimit = 30;
  // Below the limit the rate is multiplied by high over low, 3 x 2 = 6 per loop. Five loops reach
  // the limit of 30 and the other five add 3 each, so 45; four loops stay below it and give 24.
  EXPECT_EQ(OfflineFarmController::CalculateSeasonalResources(u"other", 3, 10, controller), 45);  // 3x5 + 30
  EXPECT_EQ(OfflineFarmController::CalculateSeasonalResources(u"other", 3, 4, controller),
            24);  // below the limit
  // Currency already collected counts towards the limit, so all ten loops now run at the plain
  // rate of 3.
  controller.currencyCount = 30;
  EXPECT_EQ(OfflineFarmController::CalculateSeasonalResources(u"other", 3, 10, controller), 30);
}

TEST_F(OfflineFarmingTest, ARunKeepsItsSummaryInThePreferences) {
  Stats(u"cave", 4, 20);
  Space(5);
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  ASSERT_TRUE(farm->activeRun);
  EXPECT_EQ(farm->activeRun->startTime, engine::DateTime::FromParts(2019, 12, 31, 23, 0, 0));
  // The seed is drawn from 0 up to, but not including, 999999.
  EXPECT_GE(farm->activeRun->seed, 0);
  EXPECT_LT(farm->activeRun->seed, 999999);
  // Starting a run also records its difficulty as the last one played for the quest.
  EXPECT_EQ(farm->GetLastPlayedDifficulty(u"cave"), 4);

  farm->runSummary.reset();  // as after a restart: read back from the preference
  const auto* summary = farm->GetActiveRunSummary();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->locationName, u"Cave");
  EXPECT_EQ(summary->treasureCount, 5);
  EXPECT_FLOAT_EQ(summary->secondsPerTreasure, 122.0f / 5);
  EXPECT_EQ(summary->totalSeconds, 122);
  clock->Advance(engine::TimeSpan::FromSeconds(22.5));
  // 122 - 22.5 leaves 99.5 s, reported as 100 rather than cut to 99. The value is worked out from
  // the clock at each call, so the summary need not be fetched again.
  EXPECT_EQ(summary->secondsRemaining(), 100);

  farm->ProcessRewards();
  EXPECT_FALSE(farm->HasActiveRun());
  // Paying out also deletes the stored summary; otherwise a finished run could be read back after
  // a restart.
  EXPECT_FALSE(engine::PreferenceStore::Instance().HasKey(OfflineFarmController::PLAYER_PREFS_SUMMARY_KEY));
}

TEST_F(OfflineFarmingTest, RewardsCountTheLoopsDoneSoFar) {
  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<SeasonalEvents>();
  BaseSeasonalEventController seasonal;
  seasonal.itemId = u"candy";
  seasonal.currencySoftLimit = 0;  // past the day's soft limit: the plain rate per loop
  events->seasonal = &seasonal;
  BaseSeasonalEventController::seasonalResourcesPerLoop[u"cave"] = {20.2f};  // 101 over 5 loops
  Stats(u"cave", 4, 20);
  Space(5);
  factory->types = {TreasureItem::Type::Gold, TreasureItem::Type::Epic};
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  // 50 s cover two of the five 20 s loops but not a third, so exactly the two queued treasures are
  // handed out.
  clock->Advance(engine::TimeSpan::FromSeconds(50));
  farm->ProcessRewards();

  // Asserted rather than expected, because the next line dereferences it.
  ASSERT_TRUE(ShownRewards());
  const auto& rewards = *ShownRewards();
  EXPECT_EQ(rewards.treasuresCount[5], 1);     // gold
  EXPECT_EQ(rewards.treasuresCount[4], 1);     // epic
  EXPECT_EQ(inventory->treasures.size(), 1u);  // the gold chest; the epic one is a plain stand-in item
  EXPECT_TRUE(inventory->GetFirstItemWithId(u"treasure_4"));
  EXPECT_EQ(inventory->treasures[0]->id, u"treasure_gold");
  EXPECT_EQ(rewards.seasonalResourceAmount, 40);  // 101 x 2 / 5, truncated
  // The same 40 must reach three places: the summary shown, the event's own count and the item in
  // the inventory.
  EXPECT_EQ(seasonal.currencyCount, 40);
  EXPECT_EQ(inventory->GetFirstItemWithId(u"candy")->count, 40);
  // The reward time is the moment of payout, 50 s after the start, not the planned end of the run.
  EXPECT_EQ(farm->lastRewardTime, engine::DateTime::FromParts(2019, 12, 31, 23, 0, 50));
  EXPECT_FALSE(farm->activeRun);
}

// Kinds that only fixed records roll still reach the inventory, not only the four-slot summary.
TEST_F(OfflineFarmingTest, FixedKindChestsReachTheInventory) {
  Stats(u"cave", 4, 20);
  // Three spaces make three loops with one chest each, which matches the three queued types.
  Space(3);
  factory->types = {TreasureItem::Type::Skullnata, TreasureItem::Type::Prismatic,
                    TreasureItem::Type::Glitch};
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  clock->Advance(engine::TimeSpan::FromHours(3));
  farm->ProcessRewards();
  ASSERT_TRUE(ShownRewards());
  EXPECT_EQ(ShownRewards()->treasuresCount[9], 1);
  std::vector<std::u16string> ids;
  for (const auto& chest : inventory->treasures) ids.push_back(chest->id);
  // Compared without regard to order, so the test does not tie the inventory to the order of the
  // draws. The Skullnata chest goes by an id without the treasure_ prefix.
  EXPECT_THAT(ids, testing::UnorderedElementsAre(u"skullnata", u"treasure_prismatic", u"treasure_glitch"));
}

TEST_F(OfflineFarmingTest, AFinishedRunPaysEverythingAndATooShortOneNothing) {
  Stats(u"cave", 4, 20);
  Space(5);
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  // Three hours are far more than the 122 s of the run, yet the payout stops at its five
  // treasures.
  clock->Advance(engine::TimeSpan::FromHours(3));
  farm->ProcessRewards();
  ASSERT_TRUE(ShownRewards());
  EXPECT_EQ(ShownRewards()->treasuresCount[0], 5);

  // Without this the first payout would still be on show and the check for no rewards below would
  // fail.
  ForgetRewards();
  // The five chests fill the limit of 5, and a run does not start without free space.
  inventory->treasures.clear();
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  // A new run starts no earlier than the last rewards.
  EXPECT_EQ(farm->activeRun->startTime, farm->lastRewardTime);
  // One second short of a full 20 s loop, so nothing is earned.
  clock->Advance(engine::TimeSpan::FromSeconds(19));
  farm->ProcessRewards();
  EXPECT_FALSE(ShownRewards());
  EXPECT_FALSE(farm->activeRun);  // the run is gone either way
}

// Once the record is set aside a new estimate finds no statistics and returns 0 loops, while the
// run already started still pays all five treasures.
TEST_F(OfflineFarmingTest, SetAsideStatisticsStillPayOutARun) {
  Stats(u"cave", 4, 20);
  Space(5);
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  farm->ClearStatsForQuest(u"cave");
  EXPECT_EQ(farm->ComputeOfflineRunInfo(u"cave", 4, false).loopCount, 0);
  clock->Advance(engine::TimeSpan::FromHours(1));
  farm->ProcessRewards();
  ASSERT_TRUE(ShownRewards());
  EXPECT_EQ(ShownRewards()->treasuresCount[0], 5);
}

TEST_F(OfflineFarmingTest, ARareTreasureIsUpgradedAtMostOncePerDay) {
  // With this source a roll of 1 grants the upgrade; the 0 installed further down refuses it.
  Utils::SetRandom(std::make_unique<FixedRandom>(1));
  Data::Treasure rare;
  rare.type = TreasureItem::Type::Rare;
  Data::Treasure epic;
  epic.type = TreasureItem::Type::Epic;
  // Refused for its type, and this does not use up the day's upgrade: the rare one right after it
  // still succeeds.
  EXPECT_FALSE(farm->EvaluateOmegaUpgradeToSkullnata(epic));
  EXPECT_TRUE(farm->EvaluateOmegaUpgradeToSkullnata(rare));
  EXPECT_FALSE(farm->EvaluateOmegaUpgradeToSkullnata(rare));  // already today, whatever the roll
  // Counted from 31 December 2019, the date the runs above start on, this lands on 30 December
  // 2020. Both are day 365 of their year, so a check on the day number alone would refuse the
  // upgrade.
  clock->Advance(engine::TimeSpan::FromDays(365));            // the same day of another year
  EXPECT_TRUE(farm->EvaluateOmegaUpgradeToSkullnata(rare));
  Utils::SetRandom(std::make_unique<FixedRandom>(0));
  // Moves on to a fresh day, so the refusal comes from the roll and not from the daily limit.
  clock->Advance(engine::TimeSpan::FromDays(1));
  EXPECT_FALSE(farm->EvaluateOmegaUpgradeToSkullnata(rare));
}

TEST_F(OfflineFarmingTest, HourglassMovesTheRunADayBack) {
  // Without a run the call only shows a message.
  farm->HourglassBonus();
  EXPECT_EQ(GameplayActionMessages::lastMessage, u"Hourglass could not find offline farming data");
  Stats(u"cave", 4, 20);
  Space(5);
  ASSERT_TRUE(farm->BeginOfflineFarm(*quests->GetQuestById(u"cave"), 4));
  // A copy, because the call below changes the start time in the run itself.
  const engine::DateTime start = farm->activeRun->startTime;
  farm->HourglassBonus();
  EXPECT_EQ(farm->activeRun->startTime, start.AddHours(-24));
  EXPECT_EQ(farm->GetActiveRunSummary()->startTime, start.AddHours(-24));
  // The last reward time moves as well, to an hour before the new start, so the run still does not
  // begin earlier than the last rewards.
  EXPECT_EQ(farm->lastRewardTime, start.AddHours(-25));
}

}  // namespace
}  // namespace glyphrun
