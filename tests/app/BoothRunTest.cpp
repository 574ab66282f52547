// Booth mode as a booth runs it: Shift+Alt on the logo switches it on; left alone, the main
// menu asks after 30 s whether to start over and starts over 15 s later, once; the middle button
// asks at once. Without booth mode nothing happens however long the game waits. And the
// developer overlays of --dev-overlays write their labels to a headless run's log.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/ShippedGameHarness.h"
#include "game/GameConfig.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "ui/screens/MainMenu.h"

namespace glyphrun {
namespace {

constexpr int SECOND = 60;  // frames

class BoothRunTest : public ShippedGameHarness {
 protected:
  void StartAndTrace() {
    Start();
    trace_ = machine().OnStateChanged.SubscribeScoped([this](State now, State) { states.push_back(now); });
  }
  // The language screen passed as a first start passes it, up to the logo.
  void PassTheLanguageScreen() {
    ASSERT_TRUE(RunUntil(State::LanguageSelectionScreen, 300));
    LanguageSelectionScreen& languages = *machine().languageSelectionScreen;
    ASSERT_TRUE(RunUntil([&] { return languages.currentState == PopUpModalScreen::State::Idle; }, 300));
    const DialogButton& english = *languages.buttons[0];
    TapCell(english.lastDrawnX() + english.Width / 2, english.lastDrawnY() + english.Height / 2);
    Frame(engine::KeyCode::Return);
    ASSERT_TRUE(RunUntil(State::Logo, 300));
  }
  void HoldShiftAltOnTheLogo() {
    engine::Input::KeyEvent(engine::KeyCode::LeftShift, true);
    engine::Input::KeyEvent(engine::KeyCode::LeftAlt, true);
    Frame();
    Frame();
    engine::Input::KeyEvent(engine::KeyCode::LeftShift, false);
    engine::Input::KeyEvent(engine::KeyCode::LeftAlt, false);
    Frame();
  }
  bool InTheMenu() {
    return state() == State::MainMenu && !machine().isTransitioning &&
           machine().mainMenu->currentState() == MainMenu::State::Normal;
  }
  // Frames with no input at all.
  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
  }
  [[nodiscard]] int Count(State s) const {
    int n = 0;
    for (const State t : states) n += t == s ? 1 : 0;
    return n;
  }

  std::vector<State> states;

 private:
  engine::ScopedSubscription trace_;
};

TEST_F(BoothRunTest, WithoutBoothModeTheMenuWaitsForeverAndTheMiddleButtonDoesNothing) {
  StartAndTrace();
  PassTheLanguageScreen();
  ASSERT_TRUE(RunUntil([this] { return InTheMenu(); }, 900));
  states.clear();
  Wait(70 * SECOND);
  Button(2, true);
  Button(2, false);
  EXPECT_TRUE(states.empty());
  EXPECT_EQ(state(), State::MainMenu);
  EXPECT_FALSE(GameConfig::singleton()->expoBoothMode());
}

TEST_F(BoothRunTest, InBoothModeTheIdleMenuAsksAfter30SecondsAndRestartsOnce15SecondsLater) {
  for (const char* edition : {"", "Tidemark"}) {
    SCOPED_TRACE(edition);
    options.edition = edition;
    StartAndTrace();
    if (*edition == '\0') {
      PassTheLanguageScreen();
    } else {
      ASSERT_TRUE(RunUntil(State::Logo, 600));
    }
    HoldShiftAltOnTheLogo();
    ASSERT_TRUE(GameConfig::singleton()->expoBoothMode());
    // The count starts as the menu does: the logo, not watched, keeps it at 0.
    ASSERT_TRUE(RunUntil(State::MainMenu, 900));
    states.clear();
    Wait(29 * SECOND + 30);
    EXPECT_TRUE(states.empty()) << "not before 30 s";
    Wait(SECOND);
    ASSERT_EQ(states, std::vector<State>{State::RestartProgressConfirmation});
    Wait(14 * SECOND);
    EXPECT_EQ(state(), State::RestartProgressConfirmation) << "not before 15 s";
    Wait(8 * SECOND);
    // The first edition starts over through the Moondial's screen, the later ones fade to the menu.
    const State restarted = *edition == '\0' ? State::Soulstone : State::MainMenu;
    EXPECT_EQ(Count(restarted), 1) << "restarted once";
    EXPECT_EQ(Count(State::RestartProgressConfirmation), 1);
    EXPECT_NE(state(), State::RestartProgressConfirmation);
    EXPECT_FALSE(machine().isTransitioning) << "the fade ended";
  }
}

TEST_F(BoothRunTest, InBoothModeTheMiddleButtonAsksAtOnceInTheMenu) {
  options.edition = "Tidemark";
  StartAndTrace();
  PassTheLanguageScreen();
  HoldShiftAltOnTheLogo();
  ASSERT_TRUE(RunUntil([this] { return InTheMenu(); }, 900));
  Button(2, true);
  Button(2, false);
  EXPECT_EQ(state(), State::RestartProgressConfirmation);
}

TEST(DevOverlaysRunTest, TheOverlaysLabelsGoToTheLogOfAHeadlessRunWithAProgram) {
  gamerun::TempDir dir;
  const auto program = dir.path / "program.rw";
  std::ofstream(program) << "x = 1\n";
  const gamerun::HeadlessRun run =
      gamerun::RunHeadless("--frames 120 --dev-overlays --program " + gamerun::Quote(program));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_NE(run.log.find("999.0 fps\n"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("ms Runeweave\n"), std::string::npos);
  EXPECT_NE(run.log.find("Full Screen: False\n"), std::string::npos);
  EXPECT_EQ(gamerun::RunHeadless("--frames 30").log.find("fps\n"), std::string::npos)
      << "none without the option";
}

}  // namespace
}  // namespace glyphrun
