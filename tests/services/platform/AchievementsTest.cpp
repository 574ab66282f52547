// The achievements: each report's threshold or condition, once per run, the one-hit boss and
// the foe count through the characters' events, unattended farming, and the saved section.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "abilities/Potion.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "foundation/records/Quest.h"
#include "items/ItemFactory.h"
#include "services/ServicesFixture.h"
#include "services/platform/AchievementController.h"

namespace glyphrun::uitest {
namespace {

using Type = AchievementType;

// Records the unlocks asked of it and answers as told.
class StoreDouble : public AAchievementStore {
 public:
  // The log belongs to the caller and is held as a raw pointer, so it must outlive the store. That
  // lets a test swap stores and keep reading one list.
  explicit StoreDouble(std::vector<Type>* asked, bool answer = true) : asked_(asked), answer_(answer) {}
  void Init() override {}
  bool UnlockAchievement(Type type) override {
    asked_->push_back(type);
    return answer_;
  }
  void ClearAll() override {}

 private:
  std::vector<Type>* asked_;
  bool answer_;
};

// Gives each test a fresh controller with a recording store. A test makes reports, then reads
// through Asked what they led to.
class AchievementsTest : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // The list of wanted types is static and outlives the controller, so an unlock from an earlier
    // test would silence the same type here.
    AchievementController::_wants.clear();
    controller = Make<AchievementController>("Achievements");
    controller->SetStore(std::make_unique<StoreDouble>(&asked));
  }
  void TearDown() override {
    AchievementController::_wants.clear();
    // The running quest is shared state too. Left in place, it would give a later test this test's
    // quest level.
    ActorRun::Running().runningQuest = nullptr;
    ServicesTest::TearDown();
  }
  // The lambda holds the quest by shared pointer, so the quest lives on after this method returns,
  // until runningQuest is set again.
  void RunAtLevel(int level) {
    auto quest = std::make_shared<Data::Quest>();
    quest->id = u"q";
    quest->level = level;
    ActorRun::Running().runningQuest = [quest] { return quest; };
  }
  // Hands over the requests since the last call and empties the log, so an expectation sees new
  // requests alone. A bare call throws away what came before.
  std::vector<Type> Asked() {
    std::vector<Type> copy = asked;
    asked.clear();
    return copy;
  }

  AchievementController* controller = nullptr;
  std::vector<Type> asked;
};

TEST_F(AchievementsTest, ATypeIsAskedOfTheStoreOncePerRunAndAgainAfterARestart) {
  controller->ReportSightStoneUsed();
  controller->ReportSightStoneUsed();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::UseSightStone});
  AchievementController::_wants.clear();  // a new start of the game
  controller->ReportSightStoneUsed();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::UseSightStone});
  controller->ReportRuneweaveCopiedAll();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::ShareRuneweave});
  // An accepted unlock takes the type off the wanted ones, which is what keeps a repeated report
  // silent.
  EXPECT_FALSE(controller->Wants(Type::ShareRuneweave));
}

TEST_F(AchievementsTest, ThresholdsCountFromTheSavedCounters) {
  // The threshold is three: two uses stay silent, the third asks.
  for (int i = 0; i < 2; ++i) controller->ReportTriskelionStoneUsed();
  EXPECT_TRUE(Asked().empty());
  controller->ReportTriskelionStoneUsed();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::UseTriskelion});
  // UseTriskelion was asked above and would stay silent without this.
  AchievementController::_wants.clear();
  // Both saved counts lie one below their goals, so a single report each brings them to 3 and 5.
  controller->Parse(u"{TRISKELION_USED:2,SKULL_GAMES:4}");
  controller->ReportTriskelionStoneUsed();
  controller->ReportSkullGameCompleted();
  EXPECT_EQ(Asked(), (std::vector<Type>{Type::UseTriskelion, Type::SkullGame}));
  // The goal is 30 changes: 29 are silent, the 30th asks, and the 31st leaves the counter at 30.
  for (int i = 0; i < 29; ++i) controller->ReportRuneweaveChanged();
  EXPECT_TRUE(Asked().empty());
  controller->ReportRuneweaveChanged();
  controller->ReportRuneweaveChanged();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::TypeRuneweave});
  EXPECT_EQ(controller->counters[u"RUNEWEAVE_KEYS"], 30) << "not counted once completed";
  // The bound is inclusive: 999,999 is too little and exactly 1,000,000 is enough.
  controller->ReportResourceChanged(Data::Resource::Xi, 999'999);
  EXPECT_TRUE(Asked().empty());
  controller->ReportResourceChanged(Data::Resource::Xi, 1'000'000);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::Collect1MillionRes});
}

TEST_F(AchievementsTest, TheAnvilCountsFusesAndBoostsOnly) {
  using Outcome = ItemFactory::Result::Outcome;
  controller->ReportCraftedOnAnvil(static_cast<int32_t>(Outcome::CannotFuse), nullptr);
  EXPECT_TRUE(Asked().empty());
  EXPECT_TRUE(controller->counters.empty()) << "not even counted";
  // From 98 the fuse makes 99 and the boost makes 100, so the hundredth item falls on the boost.
  // The boost then asks for two types, and the comparison fixes their order.
  controller->counters[u"ITEMS_CRAFTED"] = 98;
  controller->ReportCraftedOnAnvil(static_cast<int32_t>(Outcome::Fused), nullptr);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::CraftNewItem});
  controller->ReportCraftedOnAnvil(static_cast<int32_t>(Outcome::Boosted), nullptr);
  EXPECT_EQ(Asked(), (std::vector<Type>{Type::Craft100Items, Type::UpgradeItemStar}));
}

TEST_F(AchievementsTest, BossesCountFromLevelFiveAndTheColouredOnesAtTenAndFifteen) {
  RunAtLevel(4);
  controller->ReportPallasDefeated();
  EXPECT_TRUE(Asked().empty());
  RunAtLevel(10);
  // Level 10 meets both bounds at once, so one defeat asks for the level-five type and the
  // coloured one.
  controller->ReportPallasDefeated();
  EXPECT_EQ(Asked(), (std::vector<Type>{Type::DefeatPallas5, Type::Cyan5}));
  RunAtLevel(15);
  controller->ReportHrimnirDefeated();
  EXPECT_EQ(Asked(), (std::vector<Type>{Type::DefeatHrimnir5, Type::Yellow5}));
  // Dysangelos is asked for even at level 1, unlike Pallas, who was silent at level 4.
  RunAtLevel(1);
  controller->ReportDysangelosDefeated();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::DefeatDysangelos5});
  // Both Pallas defeats are counted, also the one at level 4 that asked for nothing.
  EXPECT_EQ(controller->pallasDefeatsReported, 2);
}

TEST_F(AchievementsTest, TheTenthDistinctPotionCompletesTheSet) {
  auto* potion = Make<Potion>("Potion");
  // Each kind is reported twice, and the repeat must not add an entry: 18 reports leave 9 names.
  for (int kind = 1; kind <= 9; ++kind) {
    potion->type = static_cast<Potion::Type>(kind);
    controller->ReportPotionUsed(*potion);
    controller->ReportPotionUsed(*potion);
  }
  EXPECT_EQ(controller->potionsUsed.size(), 9u);
  EXPECT_TRUE(Asked().empty());
  // This kind must lie outside 1 to 9, or the set would stay at nine.
  potion->type = Potion::Type::Experience;
  controller->ReportPotionUsed(*potion);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::AllPotions});
  // Potions are kept by name in the order of first use, so kind 1 comes first.
  EXPECT_EQ(controller->potionsUsed.front(), u"Healing");
}

TEST_F(AchievementsTest, FarmingCountsLoopsSinceTheManualStartAndMidnightNeedsANewDay) {
  controller->ReportLocationStartedManually(nullptr);
  controller->ReportOuroborosTriggered(nullptr);
  EXPECT_TRUE(Asked().empty());
  controller->ReportOuroborosTriggered(nullptr);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::AFKFarming}) << "the second loop";
  AchievementController::_wants.clear();
  controller->ReportLocationStartedManually(nullptr);
  // A change of equipment after the start costs one more loop: the second is now silent and the
  // third asks.
  controller->ReportEquipmentChanged();
  controller->ReportOuroborosTriggered(nullptr);
  controller->ReportOuroborosTriggered(nullptr);
  EXPECT_TRUE(Asked().empty());
  controller->ReportOuroborosTriggered(nullptr);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::AFKFarming}) << "the third loop after a change";

  // The two pauses are 20 minutes apart, from 23:50 to 00:10. The date decides, not the time
  // passed.
  clock->SetLocalNow(engine::DateTime::FromParts(2024, 3, 5, 23, 50, 0, 0, engine::DateTimeKind::Local));
  controller->ReportLocationStartedManually(nullptr);
  for (int i = 0; i < 10; ++i) controller->ReportOuroborosTriggered(nullptr);
  // Drops whatever the ten loops asked, so the checks below see the pauses alone.
  Asked();
  controller->ReportLocationPausedManually();
  EXPECT_TRUE(Asked().empty()) << "the same day";
  clock->SetLocalNow(engine::DateTime::FromParts(2024, 3, 6, 0, 10, 0, 0, engine::DateTimeKind::Local));
  controller->ReportLocationPausedManually();
  EXPECT_EQ(Asked(), std::vector<Type>{Type::MidnightFarmer});
}

TEST_F(AchievementsTest, AOneHitBossNeedsFullHealthAndArmourAndFoesCountOnlyWhenKilled) {
  auto* boss = Make<Enemy>("Boss");
  boss->id = u"boss_a";
  boss->tags = TagList{u"boss"};
  boss->MaxHitpoints = 50;
  boss->SetHitpoints(50);
  boss->MaxArmor = 10;
  boss->Armor = 10.0f - 1e-7f;
  auto* other = Make<Enemy>("Other");
  other->id = u"foe";
  Damage hit;
  // The events are raised by hand and deal no damage. The first one notes the boss as a contender,
  // the second one settles it, so the test sets the hitpoints in between.
  Character::OnCharacterGoingToTakeDamage.Raise(boss, hit);
  EXPECT_EQ(controller->oneShootBossContender, u"boss_a") << "armour equal under the approximate test";
  Character::OnCharacterGoingToTakeDamage.Raise(other, hit);
  EXPECT_FALSE(controller->oneShootBossContender.has_value()) << "any other character clears it";
  // Armour of 9 out of 10 is not full, so the boss is not noted.
  boss->Armor = 9.0f;
  Character::OnCharacterGoingToTakeDamage.Raise(boss, hit);
  EXPECT_FALSE(controller->oneShootBossContender.has_value());
  boss->Armor = 10.0f;
  Character::OnCharacterGoingToTakeDamage.Raise(boss, hit);
  // The boss has to be at zero before the second event, where the kill is judged.
  boss->SetHitpoints(0);
  Character::OnCharacterTookDamage.Raise(boss, hit);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::OneShootBoss});

  // The first death makes 9,999, the one with reason 5 adds nothing, and the last reaches 10,000.
  controller->counters[u"FOES_DEFEATED"] = 9'998;
  Character::OnCharacterDied.Raise(other, Character::DeathReason::DamageTaken, nullptr);
  Character::OnCharacterDied.Raise(other, static_cast<Character::DeathReason>(5), nullptr);
  EXPECT_EQ(controller->counters[u"FOES_DEFEATED"], 9'999) << "unmaking is not counted";
  EXPECT_TRUE(Asked().empty());
  Character::OnCharacterDied.Raise(other, Character::DeathReason::DamageTaken, nullptr);
  EXPECT_EQ(Asked(), std::vector<Type>{Type::Defeat10000foes});
}

TEST_F(AchievementsTest, TheSectionKeepsCountersInOrderAndThePotions) {
  EXPECT_EQ(controller->Serialize(), u"{}");
  controller->Parse(std::nullopt);
  EXPECT_TRUE(controller->counters.empty());
  // The potions go to their own list and the unknown key is dropped, which leaves two counters.
  // They are read in the opposite order to the one expected in the text.
  controller->Parse(u"{SKULL_GAMES:2,ITEMS_CRAFTED:7,potions:[Healing,Armor],other:1}");
  EXPECT_EQ(controller->counters.size(), 2u);
  const std::u16string text = controller->Serialize();
  EXPECT_LT(text.find(u"ITEMS_CRAFTED"), text.find(u"SKULL_GAMES"));
  AchievementController copy;
  copy.Parse(text);
  EXPECT_EQ(copy.counters, controller->counters);
  EXPECT_EQ(copy.potionsUsed, (std::vector<std::u16string>{u"Healing", u"Armor"}));
}

TEST_F(AchievementsTest, AStoreThatRefusesLogsAndTheTypeStaysWanted) {
  // The new store writes to the same log but answers false, so both reports reach it.
  controller->SetStore(std::make_unique<StoreDouble>(&asked, false));
  controller->ReportMoondialUsed();
  controller->ReportMoondialUsed();
  EXPECT_EQ(Asked().size(), 2u);
  EXPECT_EQ(errors, (std::vector<std::string>{"Failed to unlock achievement UseMoondial", "Failed to unlock achievement UseMoondial"}));
  errors.clear();
  controller->SetStore(nullptr);
  controller->ReportMoondialUsed();
  EXPECT_EQ(errors, std::vector<std::string>{"Could not complete achievement UseMoondial because the store is null."});
}

TEST_F(AchievementsTest, TheShippedStoreRecordsUnlocksAndADetachedControllerStaysSilent) {
  auto* shipped = FromTemplate<AchievementController>("Services/AchievementController");
  (void)shipped;
  // The fixture's controller holds a StoreDouble, so a successful cast also shows that the
  // singleton is now the shipped controller.
  auto* store = dynamic_cast<MobileAchievementStore*>(AchievementController::singleton().achievementStore());
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->idMap.size(), 47u);
  AchievementController::singleton().ReportKiStoneUsed();
  // This type leads to no call on the service, yet it is logged as completed.
  AchievementController::singleton().ReportRuneweaveCopiedAll();
  auto* service = dynamic_cast<RecordingAchievementService*>(store->service());
  ASSERT_NE(service, nullptr);
  EXPECT_EQ(service->calls, (std::vector<std::string>{"unlock glyphrun.usekistone", "reveal glyphrun.usekistone"}));
  EXPECT_EQ(infos.back(), "Completed achievement: ShareRuneweave");
  DesktopAchievementStore desktop;
  EXPECT_FALSE(desktop.UnlockAchievement(Type::UseKiStone));
  EXPECT_FALSE(DesktopPlatformManager::Initialized());

  // Empties the scene, so the controllers made above must not be used from here on.
  engine::World::Reset();
  errors.clear();
  AchievementController::singleton().ReportKiStoneUsed();
  EXPECT_TRUE(errors.empty()) << "no controller in the scene: nothing to tell";
}

}  // namespace
}  // namespace glyphrun::uitest
