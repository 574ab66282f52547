// The main loop: frame time into tics, the tic guard, what a running fade holds back, the
// keys of play and the clip of the utility belt.
#include <stdexcept>

#include "GameStatesFixture.h"
#include "content/screens/NPCDialogBubble.h"
#include "engine/Input.h"
#include "render/effects/AsciiParticleLayer.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/UtilityBeltUI.h"

namespace glyphrun::testing_states {
namespace {

// A main menu whose tic counts, and throws while asked to.
class ProbeMenu : public MainMenu {
 public:
  // Raised before the throw, so a tic that fails is counted as well.
  int tics = 0;
  bool fail = false;
  void UpdateTic() override {
    ++tics;
    if (fail) throw std::runtime_error("menu tic failed");
  }
};

// One row per frame: the time left over from earlier frames, the length of the new frame, the tics
// it should yield and the time that should stay behind.
struct AccumulatorCase {
  float before;
  float frameTime;
  int tics;
  float after;
};

class AccumulatorTest : public GameStatesTest, public ::testing::WithParamInterface<AccumulatorCase> {};

// Writes the leftover straight into the machine and feeds it a single frame. No SetState comes
// first, so the machine is still in None and its tic count can stand for the tics run.
TEST_P(AccumulatorTest, FrameTimeBecomesWholeTics) {
  const AccumulatorCase& c = GetParam();
  MakeMachine();
  machine->accumulatedTicTime = c.before;
  machine->UpdateTics(c.frameTime);
  // State None only counts its tics.
  EXPECT_EQ(machine->stateElapsedTics, c.tics);
  // Compared with a tolerance, because taking whole tics of 1/30 s off a float leaves rounding
  // behind.
  EXPECT_NEAR(machine->accumulatedTicTime, c.after, 1e-6);
}

// In the third row 0.02 + 0.02 = 0.04 s holds one tic of 1/30 s and leaves 0.0066667 s. In the
// first, 0.25 s counts as 0.1 s, which is three tics with nothing left over.
INSTANTIATE_TEST_SUITE_P(Frames, AccumulatorTest,
                         ::testing::Values(AccumulatorCase{0, 0.25f, 3, 0},      // clamped to 0.1 s
                                           AccumulatorCase{0, 0.02f, 0, 0.02f},  // less than one tic
                                           AccumulatorCase{0.02f, 0.02f, 1, 0.0066667f},
                                           AccumulatorCase{0.03f, -0.5f, 0, 0},  // never below 0
                                           AccumulatorCase{0, 1.0f / 30, 1, 0}));

TEST_F(AccumulatorTest, ExceptionInAScreenTicIsReportedOncePerTicAndPlayGoesOn) {
  MakeMachine();
  auto* menu = engine::World::Get().CreateGameObject("Menu")->AddComponent<ProbeMenu>();
  // The probe replaces the machine's own menu before the state is entered, so the tics of the main
  // menu reach it.
  machine->mainMenu = engine::Handle<MainMenu>(menu);
  machine->SetState(State::MainMenu);
  menu->fail = true;
  machine->UpdateTics(0.1f);
  // 0.1 s gives three tics. Each one throws and is caught by itself, so the error count is 3,
  // while the identical failures share one stored stack trace.
  EXPECT_EQ(menu->tics, 3);
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 3);
  EXPECT_EQ(ExceptionHandlingUI::stackTraces.size(), 1u);
  menu->fail = false;
  machine->UpdateTics(1.0f / 30);
  EXPECT_EQ(menu->tics, 4);
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 3);
  // Three failed tics and one good one: the state's count goes on through the failures.
  EXPECT_EQ(machine->stateElapsedTics, 4);
}

TEST_F(AccumulatorTest, HeadlessTicGuardLeavesTheRepeatsToTheReportsCounts) {
  MakeMachine();
  auto* menu = engine::World::Get().CreateGameObject("Menu")->AddComponent<ProbeMenu>();
  machine->mainMenu = engine::Handle<MainMenu>(menu);
  machine->SetState(State::MainMenu);
  menu->fail = true;
  ExceptionHandlingUI::headless = true;
  machine->UpdateTics(0.1f);
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 3);
  // The fixture's listener gathers the error lines of the log. Three failures leave a single line
  // there, and only the count shows the repeats.
  EXPECT_EQ(errors, std::vector<std::string>{"Error reported: std::runtime_error: menu tic failed"});
}

TEST_F(AccumulatorTest, WhileAFadeRunsTheStateCountsButNoScreenIsTicked) {
  MakeMachine();
  auto* menu = engine::World::Get().CreateGameObject("Menu")->AddComponent<ProbeMenu>();
  machine->mainMenu = engine::Handle<MainMenu>(menu);
  machine->SetState(State::MainMenu);
  // The fade leads to the state the machine is already in, so the same menu is there before and
  // after it and only the fade can hold its tics back.
  machine->TransitionToState(State::MainMenu);
  Tics(5);
  EXPECT_TRUE(machine->isTransitioning);
  EXPECT_EQ(menu->tics, 0);
  EXPECT_EQ(machine->stateElapsedTics, 5);
  FinishFade();
  // Read after the fade and not taken as 0, so the check does not depend on whether the fade's
  // last tic already reached the menu.
  const int before = menu->tics;
  Tics(2);
  EXPECT_EQ(menu->tics, before + 2);
}

struct PauseKeyCase {
  bool speechBubble;
  bool pressP;  // else the Pause binding's first key
  bool pauses;
};

class PauseKeyTest : public GameStatesTest, public ::testing::WithParamInterface<PauseKeyCase> {};

TEST_P(PauseKeyTest, PKeyPausesDuringSpeechAndTheBindingOtherwise) {
  const PauseKeyCase& c = GetParam();
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->StartQuest(Quest(u"empty_field"), false, false);
  ASSERT_EQ(machine->CurrentState(), State::Playing);
  if (c.speechBubble)
    engine::World::Get().CreateGameObject("Bubble")->AddComponent<NPCDialogBubble>()->Show();
  const engine::KeyCode bindingKey = Binding::singleton().GetCodeForAction(Binding::Action::Pause, 0);
  // The rows are only distinct if the binding's first key is not P: during speech P must pause and
  // the first key must not.
  ASSERT_NE(bindingKey, engine::KeyCode::P);
  const engine::KeyCode key = c.pressP ? engine::KeyCode::P : bindingKey;
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(key, true);
  // A frame of no length brings no new tic time. The check therefore looks at the scheduled pause
  // and not at a change to PlayPaused.
  machine->Frame(0);
  EXPECT_EQ(machine->pauseScheduled, c.pauses);
}

INSTANTIATE_TEST_SUITE_P(Keys, PauseKeyTest,
                         ::testing::Values(PauseKeyCase{true, true, true}, PauseKeyCase{true, false, false},
                                           // Without speech P is also the binding's second key.
                                           PauseKeyCase{false, false, true},
                                           PauseKeyCase{false, true, true}));

TEST_F(GameStatesTest, UtilityBeltClipsItsRowsOnTallGridsAndKeepsThem) {
  MakeQuests();
  MakeMachineOnMainMenu();
  engine::World::Get().CreateGameObject("Belt")->AddComponent<UtilityBeltUI>();
  machine->StartQuest(Quest(u"empty_field"), false, false);
  // A reference to the machine's own grid, so the heights set below are the ones Draw sees.
  AsciiRenderProcedural& r = *machine->asciiRenderer;
  r.height = 27;
  machine->Draw();
  EXPECT_EQ(machine->utilityBeltClip.top, 1);
  EXPECT_EQ(machine->utilityBeltClip.bottom, 1);
  // One row less and drawn again: the clip set at height 27 must still stand.
  r.height = 26;
  machine->Draw();
  EXPECT_EQ(machine->utilityBeltClip.top, 1);
  EXPECT_EQ(machine->utilityBeltClip.bottom, 1);
}

TEST_F(GameStatesTest, PlayTicThatStartsAFadeSkipsTheActorsAndTheEpilogue) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->StartQuest(Quest(u"empty_field"), false, false);
  int heroTics = 0;
  machine->hero->OnUpdateTic.Subscribe([&](Character*) { ++heroTics; });
  // An ordinary tic first, to show that the hero is reached in play. Without it, a count that
  // stays put below would prove nothing.
  Tics(1);
  EXPECT_EQ(heroTics, 1);
  // The level's completion test leaves the run: the tic ends before the hero's.
  machine->level->completable = [this] {
    // Starts the fade in the middle of a play tic, from inside a check that the tic itself makes.
    // The hero's count must then stay at 1.
    machine->TransitionToState(State::QuestScreen);
    return true;
  };
  Tics(1);
  EXPECT_TRUE(machine->isTransitioning);
  EXPECT_EQ(heroTics, 1);
}

}  // namespace
}  // namespace glyphrun::testing_states
