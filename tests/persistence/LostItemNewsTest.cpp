// The cult mask's and the skeleton arm's goals hear the news their abilities raise: a buff
// stretched, a pick-pocket stack gained, an elemental item stolen.
#include <gtest/gtest.h>

#include "abilities/CultMask.h"
#include "abilities/SkeletonArmActivationState.h"
#include "engine/Clock.h"
#include "engine/World.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "persistence/GoalFamilies.h"
#include "support/GameStatics.h"
#include "ui/screens/AbilityActivationHUD.h"

namespace glyphrun {
namespace {

// Raises the static events of the cult mask and the skeleton arm and checks that the goals count
// them. Each goal is first set to the step that listens for the event in question, after the HUD
// has been registered in GameStates. Clock, singleton and statics are put back after the test.
class LostItemNewsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    engine::Clock::UseFake();
    hud = engine::World::Get().CreateGameObject("HUD")->AddComponent<AbilityActivationHUD>();
    states.abilityActivationHUD = engine::Handle<AbilityActivationHUD>(hud);
    GameStates::SetSingleton(&states);
    goals = engine::World::Get().CreateGameObject("Goals");
  }
  void TearDown() override {
    // The registered states object is a fixture member, so the pointer must go before the fixture
    // does.
    GameStates::SetSingleton(nullptr);
    engine::Clock::Reset();
    ResetGameStatics();
  }
  template <class T>
  T* Goal(std::vector<int32_t> thresholds, int32_t step) {
    T* g = goals->AddComponent<T>();
    g->progressThresholds = std::move(thresholds);
    g->SetGoal(step);
    return g;
  }
  GameStates states;
  AbilityActivationHUD* hud = nullptr;
  engine::GameObject* goals = nullptr;
};

TEST_F(LostItemNewsTest, TheMaskAndTheArmTellTheirGoals) {
  auto* mask = Goal<CultMaskGoals>({1, 5, 2, 400, 60, 20}, 5);
  // The event carries no data, so each raise is worth one point; step 5 needs 20, and two raises
  // leave it there.
  CultMask::OnBuffExtended.Raise();
  CultMask::OnBuffExtended.Raise();
  EXPECT_EQ(mask->progress(), 2);

  auto* arm = Goal<SkeletonArmGoals>({1, 10, 5, 5, 10}, 1);
  SkeletonArmActivationState::OnPickPocketGained.Raise();
  EXPECT_EQ(arm->progress(), 1);
  // Thefts count only at step 3, so the step has to change before the event is raised.
  arm->SetGoal(3);
  auto* rune = engine::World::Get().CreateGameObject("Rune")->AddComponent<Item>();
  rune->id = u"runestone";
  rune->element = ItemData::Element::Fire;
  SkeletonArmActivationState::OnItemStolen.Raise(rune);
  // The stolen item's element is recorded as a bit, and any bit will do here.
  EXPECT_NE(arm->runestoneProgress, 0) << "a stolen Fire runestone counts its element";
}

}  // namespace
}  // namespace glyphrun
