// The language pop-up: the shipped list, its layout in columns, a pick and its confirmation.
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Localization.h"
#include "foundation/Te.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "ui/DialogButton.h"
#include "ScreensFixture.h"

namespace glyphrun::screentest {
namespace {

// Opens the language pop-up from its shipped template, runs it frame by frame and presses its
// buttons by calling the handlers directly. Opening and closing take several frames, so the tests
// step until a state is reached instead of checking at once. A pick changes only the selection and
// the texts shown; the confirmation stores the language and closes the pop-up.
class LanguageSelectionScreenTest : public ScreensTest {
 protected:
  LanguageSelectionScreen* Open(bool canBack) {
    screen = FromTemplate<LanguageSelectionScreen>("UI/LanguageSelectionScreen");
    Frame();
    // Set before Show, so that the pop-up opens already knowing whether it may be left without a
    // choice.
    screen->canBack = canBack;
    screen->Show();
    // An EXPECT, because gtest's ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(FramesUntil([&] {
      Step();
      return screen->currentState == PopUpModalScreen::State::Idle;
    }));
    return screen;
  }
  void Step() {
    // Update, clear, draw, then advance: the drawn positions that the layout test reads exist only
    // after such a pass.
    screen->UpdateTic();
    r->Clear();
    screen->Draw(*r, r->width / 2, 0);
    Frame();
  }
  LanguageSelectionScreen* screen = nullptr;
};

TEST_F(LanguageSelectionScreenTest, TheShippedListOffersEveryLanguageByItsOwnName) {
  Open(false);
  ASSERT_EQ(screen->languages.size(), Localization::VALID_LANGUAGES.size());
  for (size_t i = 0; i < screen->languages.size(); ++i) {
    EXPECT_EQ(screen->languages[i].id, Localization::VALID_LANGUAGES[i]);
    EXPECT_EQ(screen->buttons[i]->label.Value(), Localization::LANGUAGE_DISPLAY_NAMES[i]);
    EXPECT_TRUE(screen->buttons[i]->enabled());
  }
  // The streamed errors.front() is evaluated only when the check fails, so an empty list is never
  // asked for its first entry.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LanguageSelectionScreenTest, FiveLanguagesInTwoColumnsLayOutTwoTwoAndOne) {
  Open(false);
  screen->columnCount = 2;
  while (screen->buttons.size() > 5) screen->buttons.pop_back();
  // Draws again so that the positions reflect the five buttons and two columns, giving rows of 2,
  // 2 and 1.
  Step();
  std::vector<int> columns, rows;
  for (const auto& b : screen->buttons) {
    columns.push_back(b->lastDrawnX());
    rows.push_back(b->lastDrawnY());
  }
  EXPECT_EQ(rows[0], rows[1]);
  EXPECT_EQ(rows[2], rows[3]);
  EXPECT_LT(rows[1], rows[2]);
  EXPECT_LT(rows[3], rows[4]);
  EXPECT_EQ(columns[4], columns[0]) << "the last row's single button sits in the left column";
  // Neighbouring columns are one button width plus one cell of gap apart.
  EXPECT_EQ(columns[1] - columns[0], screen->buttons[0]->Width + 1);
}

TEST_F(LanguageSelectionScreenTest, APickTurnsTheTitleAndConfirmingStoresAndSwitches) {
  Open(false);
  screen->HandleButtonPressed(screen->buttons[5].get());
  EXPECT_EQ(screen->title.Value(), u"Sprache wählen");
  EXPECT_EQ(screen->confirmationButton->label.Value(), u"Spielen");
  EXPECT_NE(AdditionalSettings::selectedLanguage(), u"DE") << "nothing stored by a pick";
  screen->HandleConfirmationPressed(nullptr);
  EXPECT_EQ(AdditionalSettings::selectedLanguage(), u"DE");
  ASSERT_TRUE(FramesUntil([&] {
    Step();
    return screen->IsDone();
  }));
}

TEST_F(LanguageSelectionScreenTest, EscapeAfterAPickChangesNothingAndAReopeningHasNoPick) {
  Open(true);
  screen->HandleButtonPressed(screen->buttons[4].get());
  engine::Input::BeginFrame();
  // The key event comes after BeginFrame so that it belongs to the frame being stepped; the
  // release below keeps later steps from seeing Escape held.
  engine::Input::KeyEvent(engine::KeyCode::Escape, true);
  Step();
  engine::Input::BeginFrame();
  engine::Input::ReleaseAll();
  ASSERT_TRUE(FramesUntil([&] {
    Step();
    return screen->IsDone();
  }));
  EXPECT_EQ(Te::id, u"EN");
  EXPECT_TRUE(AdditionalSettings::selectedLanguage().empty() || AdditionalSettings::selectedLanguage() == u"EN");
  screen->Show();
  // Reopening drops the pick but not the texts it set, so the French title outlives the selection.
  EXPECT_EQ(screen->selectedIndex, -1);
  EXPECT_EQ(screen->title.Value(), u"Choisissez une langue") << "the last pick's title stays";
}

}  // namespace
}  // namespace glyphrun::screentest
