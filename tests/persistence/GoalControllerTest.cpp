// The goal book: steps and their thresholds with the excess lost, the reward once, pages,
// completed steps, the section (a missing record clears its goal), and the lost-item goals'
// step handlers attached only at their step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actors/Character.h"
#include "actors/StatModController.h"
#include "actors/StatModifier.h"
#include "engine/World.h"
#include "foundation/SlimJson.h"
#include "items/Item.h"
#include "persistence/GoalFamilies.h"
#include "persistence/progress/GoalController.h"
#include "support/GameStatics.h"

namespace glyphrun {
namespace {

// Drives BaseGoals components, the controller that gathers them and two lost-item goals through
// their own calls and through raised static events. All goals of a test sit on one GameObject, and
// the controller has to be made after them because Controller() gathers at once. The game statics
// are reset before and after each test, since event handlers and singletons would otherwise carry
// over to the next one.
class GoalControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    object = engine::World::Get().CreateGameObject("Goals");
  }
  void TearDown() override { ResetGameStatics(); }
  // Leaves the goal's step alone, so a test has to call SetGoal or ClearProgress where the step
  // matters. With newPage false the goal shares the page of the goal added before it.
  BaseGoals* Goal(const char16_t* id, std::vector<int32_t> thresholds, bool newPage = true) {
    auto* g = object->AddComponent<BaseGoals>();
    g->id = id;
    g->progressThresholds = std::move(thresholds);
    g->countAsNewBookPage = newPage;
    return g;
  }
  GoalController* Controller() {
    auto* c = object->AddComponent<GoalController>();
    c->GatherGoals();
    return c;
  }
  engine::GameObject* object = nullptr;
};

TEST_F(GoalControllerTest, ExtraPointsAreLostAndTheRewardComesOnce) {
  BaseGoals* g = Goal(u"a", {1, 5, 3});
  g->SetGoal(1);
  g->ImproveProgress(4);
  // Step 1 needs 5 points: 4 + 3 = 7 finishes it, and the 2 points over are dropped, so step 2
  // starts at 0.
  g->ImproveProgress(3);
  EXPECT_EQ(g->goal(), 2);
  EXPECT_EQ(g->progress(), 0);
  g->ImproveProgress(3);
  // With three thresholds the steps are 0 to 2, 3 means all done and 4 means done and rewarded.
  // The last point passes through 3 to 4 within one call.
  EXPECT_EQ(g->goal(), 4) << "step 3 done, then rewarded";
  EXPECT_TRUE(g->IsComplete());
  // A second call must find the goal already rewarded and leave it at 4.
  g->ProcessReward();
  EXPECT_EQ(g->goal(), 4);
}

TEST_F(GoalControllerTest, RewardRarityFollowsTheBonusAndCrystalsAreBonusPlusFour) {
  using T = ItemData::Rarity::Type;
  // The pairs sit on the edges of the bands (2 to 3, 4 to 6, 7 to 10, 11 to 15), so a comparison
  // that is off by one fails here.
  const std::vector<std::pair<int, T>> cases = {
      {1, T::Uncommon}, {2, T::Rare},  {3, T::Rare},       {4, T::Heroic},     {6, T::Heroic},
      {7, T::Epic},     {10, T::Epic}, {11, T::Legendary}, {15, T::Legendary}, {16, T::Transcendent}};
  for (const auto& [bonus, rarity] : cases) EXPECT_EQ(BaseGoals::RarityForBonus(bonus), rarity) << bonus;
  // Bonus 5 lies inside the Heroic band, and 5 + 4 gives 9 crystals; equal minimum and maximum
  // make the count fixed.
  const auto contents = BaseGoals::RewardContents(5);
  ASSERT_EQ(contents.size(), 2u);
  EXPECT_EQ(contents[0].id, std::optional<std::u16string>(u"enchantment"));
  EXPECT_EQ(contents[0].rarityType, T::Heroic);
  EXPECT_EQ(contents[1].id, std::optional<std::u16string>(u"ki_crystal"));
  EXPECT_EQ(contents[1].countMin, 9);
  EXPECT_EQ(contents[1].countMax, 9);
}

TEST_F(GoalControllerTest, PagesCompletedStepsAndTheSection) {
  BaseGoals* a = Goal(u"a", {1, 2});
  BaseGoals* b = Goal(u"b", {1, 1, 1}, false);
  BaseGoals* c = Goal(u"c", {4});
  GoalController* controller = Controller();
  // Two filled pages, because b joins a's page, with an empty page before and after them.
  ASSERT_EQ(controller->goalPages.size(), 4u);
  EXPECT_TRUE(controller->goalPages[0].goals.empty());
  EXPECT_EQ(controller->goalPages[1].goals, (std::vector<BaseGoals*>{a, b}));
  EXPECT_EQ(controller->goalPages[2].goals, (std::vector<BaseGoals*>{c}));
  EXPECT_TRUE(controller->goalPages[3].goals.empty());
  // Steps are counted, not goals: 2 + 3 + 1.
  EXPECT_EQ(controller->totalGoals, 6);
  EXPECT_EQ(controller->FindPageIndexForGoal(c), 2);

  a->SetGoal(3);   // rewarded: counts its two steps
  b->SetGoal(-1);  // not started
  c->SetGoal(0);
  c->ImproveProgress(2);
  // The rewarded a stands at 3 but adds only its two steps; b at -1 and c with 2 of 4 points at
  // step 0 add nothing.
  EXPECT_EQ(controller->GetTotalCompleted(), 2);

  const std::u16string saved = controller->Serialize();
  EXPECT_EQ(SlimJson::ParseInt(SlimJson::Parse(saved, u"c", u"{}"), u"progress", -9), 2);
  // The id zzz belongs to no gathered goal and changes nothing, while c takes 3 points, one short
  // of its threshold.
  controller->Parse(u"{c:{goal:0,progress:3},zzz:{goal:1}}");
  EXPECT_EQ(a->goal(), -1) << "a missing record clears its goal";
  EXPECT_EQ(c->goal(), 0);
  EXPECT_EQ(c->progress(), 3);
  // No section at all clears a goal just as a missing record does.
  controller->Parse(std::nullopt);
  EXPECT_EQ(c->goal(), -1);
}

TEST_F(GoalControllerTest, ALostItemGoalListensOnlyAtItsStep) {
  auto* shield = object->AddComponent<CrusaderShieldGoals>();
  shield->id = u"crusader_shield";
  shield->progressThresholds = {1, 1, 5, 3, 200, 10, 5};  // step 0 is finding the item
  shield->ClearProgress();
  EXPECT_EQ(shield->goal(), -1) << "its epic quest has not started";

  Character* someone = engine::World::Get().CreateGameObject("Someone")->AddComponent<Character>();
  auto* status = engine::World::Get().CreateGameObject("Status")->AddComponent<StatModifier>();
  status->id = u"sanctity";
  // The goal stands at -1, so no step handler is attached and the event passes it by.
  StatModController::OnDebuffAdded.Raise(someone, status);
  EXPECT_EQ(shield->progress(), 0);
  shield->SetGoal(1);
  // Step 1 needs a single point, so one debuff moves the goal on to step 2.
  StatModController::OnDebuffAdded.Raise(someone, status);
  EXPECT_EQ(shield->goal(), 2);
  StatModController::OnDebuffAdded.Raise(someone, status);
  EXPECT_EQ(shield->progress(), 0) << "step 1's handler left with step 1";

  shield->ReportDebuffExpired(0);
  EXPECT_EQ(shield->progress(), 1);
  shield->SetGoal(3);
  // 59 decays are one full group of 30 with 29 left over; the 60th completes the second group.
  for (int i = 0; i < 59; ++i) shield->ReportDebuffDecay();
  EXPECT_EQ(shield->progress(), 1) << "30 decays per point";
  shield->ReportDebuffDecay();
  EXPECT_EQ(shield->progress(), 2);
}

TEST_F(GoalControllerTest, SkeletonArmRunestonesCountEachElementBitOnce) {
  auto* arm = object->AddComponent<SkeletonArmGoals>();
  arm->progressThresholds = {1, 10, 5, 5, 10};
  arm->SetGoal(3);
  auto stolen = [&](ItemData::Element e) {
    auto* item = engine::World::Get().CreateGameObject("Rune")->AddComponent<Item>();
    item->id = u"runestone";
    item->element = e;
    arm->ReportItemStolen(item);
  };
  stolen(ItemData::Element::Poison);
  // A repeated bit adds no progress. The four thefts here set two different bits, hence 2 points
  // and a mask with two ones.
  stolen(ItemData::Element::Poison);
  stolen(ItemData::Element::Air);  // the same bit as poison
  EXPECT_EQ(arm->progress(), 1);
  stolen(ItemData::Element::Fire);
  EXPECT_EQ(arm->progress(), 2);
  EXPECT_EQ(arm->runestoneProgress, 0b1001);
  arm->SetGoal(4);
  EXPECT_EQ(arm->runestoneProgress, 0) << "leaving step 3 clears it";
}

}  // namespace
}  // namespace glyphrun
