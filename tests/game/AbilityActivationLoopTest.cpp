// A long activation takes over the tic: only its state advances, the level's time moves only
// when the state asks for it, and play resumes on the tic after the state reports done.
#include <gtest/gtest.h>

#include <cstdint>

#include "GameStatesFixture.h"
#include "abilities/AbilityClock.h"
#include "abilities/SuperAbilityActivationState.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "game/level/Level.h"

namespace glyphrun::testing_states {
namespace {

// Done once it has run its tics.
class TimedState : public SuperAbilityActivationState {
 public:
  // Number of UpdateTic calls in one activation; the default of 1 finishes on the first.
  int32_t tics = 1;
  // Counts over the component's whole life and is not reset, so a test compares it with the value
  // it had before.
  int32_t activations = 0;
  void Activate() override {
    SuperAbilityActivationState::Activate();
    ++activations;
  }
  void UpdateTic() override {
    // The base call comes first so that the elapsed count includes the current tic: with tics at
    // 1, the very first call has to report Done.
    SuperAbilityActivationState::UpdateTic();
    if (stateElapsedTics >= tics) SetState(Done);
  }
};

class AbilityActivationLoopTest : public GameStatesTest {
 protected:
  void SetUp() override {
    GameStatesTest::SetUp();
    // The ability clocks are shared by the whole process, so they are reset both before and after
    // each test.
    AbilityClock::ResetForTests();
    MakeQuests();
    MakeMachine();
    machine->FirstFrame();
    machine->SetState(State::MainMenu);
    machine->StartQuest(Quest(u"empty_field"), false, false);
    Tics(3);
    ASSERT_EQ(machine->CurrentState(), State::Playing);
    ASSERT_TRUE(machine->level);
    // The state sits on the hero's game object as a component, so destroying it through the world
    // takes it away while the machine is still in the activation.
    state = machine->hero->gameObject().AddComponent<TimedState>();
  }
  void TearDown() override {
    AbilityClock::ResetForTests();
    GameStatesTest::TearDown();
  }

  // Tics spent in the activation state.
  int RunActivation() {
    // The switch to PlayAbilityActivated happens inside this call, before any tic runs.
    machine->HandleAbilityActivated(nullptr, state, false);
    EXPECT_EQ(machine->CurrentState(), State::PlayAbilityActivated);
    int ran = 0;
    // The limit of 100 turns a state that never reports done into a failed count instead of an
    // endless loop.
    while (machine->CurrentState() == State::PlayAbilityActivated && ran < 100) {
      machine->UpdateTic();
      ++ran;
    }
    return ran;
  }

  TimedState* state = nullptr;
};

TEST_F(AbilityActivationLoopTest, TheLevelStandsStillAndItsTimeRunsOnlyWhenTheStateAsks) {
  struct Case {
    int32_t tics;
    bool runGameClock;
    // With 6 tics and the clock on, tics 1 to 5 add one each and the sixth reports done, giving 5.
    // With 1 tic the only tic is the finishing one, giving 0.
    int32_t timeGained;
  };
  // The tic on which the state reports done adds no time.
  for (const Case c : {Case{1, false, 0}, Case{1, true, 0}, Case{6, false, 0}, Case{6, true, 5}}) {
    SCOPED_TRACE(testing::Message() << c.tics << " tics, runGameClock " << c.runGameClock);
    state->tics = c.tics;
    state->runGameClock = c.runGameClock;
    std::shared_ptr<AbilityClock> cooldown = AbilityClock::GetClockForAbility(u"axe");
    // Far longer than any case runs, so an unchanged elapsed value cannot come from a cooldown
    // that has already run out.
    cooldown->duration = 100;
    cooldown->Play();
    const int32_t cooldownBefore = cooldown->elapsed;
    const int32_t before = machine->level->gameTime();
    const int activationsBefore = state->activations;

    EXPECT_EQ(RunActivation(), c.tics);
    EXPECT_EQ(state->activations, activationsBefore + 1) << "the same component serves every activation";
    EXPECT_EQ(machine->CurrentState(), State::Playing);
    EXPECT_EQ(machine->level->gameTime(), before + c.timeGained);
    EXPECT_EQ(cooldown->elapsed, cooldownBefore) << "cooldowns do not run during an activation";
    machine->UpdateTic();
    EXPECT_EQ(cooldown->elapsed, cooldownBefore + 1) << "play resumes on the next tic";
    AbilityClock::ClearAll();
  }
}

// The state asks for 50 tics but is destroyed after one. The machine has to notice the loss on its
// next tic, since no Done will ever arrive.
TEST_F(AbilityActivationLoopTest, AStateThatGoesWithItsObjectReturnsThePlay) {
  state->tics = 50;
  machine->HandleAbilityActivated(nullptr, state, false);
  ASSERT_EQ(machine->CurrentState(), State::PlayAbilityActivated);
  machine->UpdateTic();
  engine::World::Get().DestroyImmediate(state);
  machine->UpdateTic();
  EXPECT_EQ(machine->CurrentState(), State::Playing);
}

TEST_F(AbilityActivationLoopTest, NoStateChangesNothing) {
  machine->HandleAbilityActivated(nullptr, nullptr, false);
  EXPECT_EQ(machine->CurrentState(), State::Playing);
}

}  // namespace
}  // namespace glyphrun::testing_states
