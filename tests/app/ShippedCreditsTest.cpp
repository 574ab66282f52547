// The shipped credits from a first start: the menu's Options, Credits, the first text slide
// typing (its picture mid-reveal kept as a golden file), a click showing it whole, every slide
// played (the community chat's lines and button among them) and the menu back, without an error.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/ShippedGameHarness.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/credits/CreditsTextSlide.h"
#include "engine/BuildPaths.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/screens/MainMenuOptions.h"
#include "services/screens/CommunityChatSlide.h"
#include "ui/DialogButton.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MainMenuButtons.h"

namespace glyphrun {
namespace {

// Walks one path through clicks: each step waits with RunUntil for the state that the next click
// needs, since a button can be hit only where it was last drawn. The slides are reached through
// the credits screen's current slide, cast to the kind the step expects. The one picture is
// compared with a stored text, or rewrites it when the environment asks.
class ShippedCreditsTest : public ShippedGameHarness {
 protected:
  // Aims at the button's middle from where it was last drawn, so the button has to have been drawn
  // before: at column 10 with a width of 9 the click lands on column 14. The pointer moves there a
  // frame before the press.
  void Click(const DialogButton& b) {
    const int x = b.lastDrawnX() + b.Width / 2;
    const int y = b.lastDrawnY() + b.Height / 2;
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    // The button stays down through these frames, a fifth of a second, as Frame sends no mouse
    // event.
    for (int i = 0; i < 12; ++i) Frame();
    Pointer(x, y, 0);
    Frame();
  }
  MainMenu& menu() { return *machine().mainMenu; }
  CreditsScreen& credits() { return *machine().demoCreditsScreen; }
  // Null while there is no slide or the current one is of another kind, so callers test it before
  // use.
  CreditsTextSlide* TextSlide() { return dynamic_cast<CreditsTextSlide*>(credits().currentSlide.get()); }
  // Compares with tests/app/golden/<name>.txt; GLYPHRUN_UPDATE_GOLDEN=1 writes it instead.
  void ExpectGolden(const std::string& name, const std::string& text) {
    const std::string file =
        std::string(engine::build_paths::ASSET_DIR) + "/../tests/app/golden/" + name + ".txt";
    if (const char* update = std::getenv("GLYPHRUN_UPDATE_GOLDEN"); update && std::string(update) == "1") {
      // Binary here and in the read below, so line ends are compared byte for byte.
      std::ofstream(file, std::ios::binary) << text;
      return;
    }
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << "no golden file " << file;
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(text, expected.str()) << name;
  }
};

TEST_F(ShippedCreditsTest, FromTheMenusOptionsTheCreditsTypeAClickCompletesASlideAndTheMenuReturns) {
  ASSERT_TRUE(RunUntil(State::LanguageSelectionScreen, 300));
  LanguageSelectionScreen& languages = *machine().languageSelectionScreen;
  ASSERT_TRUE(RunUntil([&] { return languages.currentState == PopUpModalScreen::State::Idle; }, 300));
  Click(*languages.buttons[0]);
  Frame(engine::KeyCode::Return);
  ASSERT_TRUE(RunUntil(
      [this] {
        return state() == State::MainMenu && menu().currentState() == MainMenu::State::Normal &&
               !machine().isTransitioning;
      },
      900));
  Click(*menu().menuButtons->optionsButton);
  ASSERT_TRUE(
      RunUntil([this] { return menu().optionsMenu->CurrentState() == DialogNineSlice::State::Idle; }, 300));
  Click(*menu().optionsMenu->creditsButton);
  ASSERT_TRUE(RunUntil([this] { return menu().currentState() == MainMenu::State::Credits; }, 120));

  // lettersRemaining counts up to totalLetters, as the check after the click shows. RunUntil tests
  // before each frame, so the golden picture is taken on the first frame with 12 letters or more.
  ASSERT_TRUE(RunUntil([this] { return TextSlide() && TextSlide()->lettersRemaining >= 12; }, 300))
      << "the first text slide types";
  CreditsTextSlide& title = *TextSlide();
  EXPECT_EQ(title._messageLines.front(), u"G L Y P H R U N");
  EXPECT_EQ(title.currentState, CreditsTextSlide::State::RevealingLetters);
  ExpectGolden("credits_title_typing", ScreenText());

  TapCell(grid().width / 2, grid().height / 2);
  EXPECT_EQ(title.lettersRemaining, title.totalLetters) << "a click shows it whole";
  EXPECT_EQ(title.currentState, CreditsTextSlide::State::WaitingForSkip);

  // After the credit slides, the community chat: its lines, then its button, which ends it.
  auto chatSlide = [this] { return dynamic_cast<CommunityChatSlide*>(credits().currentSlide.get()); };
  ASSERT_TRUE(RunUntil([&] { return chatSlide() != nullptr; }, 6000));
  CommunityChatSlide& chat = *chatSlide();
  ASSERT_TRUE(RunUntil([&] { return chat.linesShown > 14; }, 120));
  Frame();
  const std::string screen = ScreenText();
  EXPECT_NE(screen.find("Glyphrun chat"), std::string::npos) << screen;
  EXPECT_NE(screen.find("Submit feedback and bugs."), std::string::npos) << screen;
  EXPECT_NE(screen.find("Join the chat"), std::string::npos) << screen;
  Click(*chat.chatButton);
  EXPECT_TRUE(chat.IsDone() || credits().currentSlide.get() != &chat);

  ASSERT_TRUE(RunUntil([this] { return menu().currentState() != MainMenu::State::Credits; }, 6000));
  EXPECT_TRUE(credits().isDone);
  // One past the last slide, so 13 slides leave the index at 13.
  EXPECT_EQ(credits().slideIndex, static_cast<int>(credits().slides.size()));
  EXPECT_EQ(credits().slides.size(), 13u);
  ASSERT_TRUE(RunUntil([this] { return menu().currentState() == MainMenu::State::Normal; }, 600));
  // The message is evaluated only when the check fails, and then there is a first error to show.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
