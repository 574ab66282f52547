// The choice dialogs from their shipped templates: the pause dialog's layouts and wrapped
// labels, the question's growth, the click outside, the information dialog's compact form,
// the repeating plus and minus, the item header's margins, and each dialog as text.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "foundation/Te.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/PlusMinusButtons.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

using State = DialogNineSlice::State;

// Builds each dialog from its shipped template, with the English texts loaded first. Open shows a
// dialog and runs it until it is idle, the state in which the tests draw it or click on it.
class ChoiceTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    LoadEnglish();
  }
  template <class T>
  static void Open(T& dialog) {
    dialog.Show();
    // Ten tics are enough for these dialogs to finish coming in; the assertion catches one that is
    // still on its way.
    for (int i = 0; i < 10; ++i) dialog.UpdateTic();
    ASSERT_EQ(dialog.CurrentState(), State::Idle);
  }
};

TEST_F(ChoiceTest, ThePauseDialogShowsTwoButtonsAnsweringTheirActions) {
  auto* dialog = FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog");
  dialog->SetupText(u"", u"Leave", u"Items", Binding::Action::Leave, Binding::Action::Inventory);
  EXPECT_FALSE(dialog->IsSingle());
  EXPECT_EQ(dialog->button1->action(), Binding::Action::Leave);
  // The single button is not part of the two-button layout, so it has no key and cannot answer one
  // meant for the other two.
  EXPECT_EQ(dialog->buttonSingle->keyCode(), engine::KeyCode::None);
  Open(*dialog);
  // Column 23 centres 46 columns on a grid of 92.
  dialog->Draw(*r, (92 - 46) / 2, 26);
  ExpectGolden("pause_dialog", Dump(16, 26));
  int left = 0;
  dialog->button1->OnPressed.Subscribe([&](DialogButton*) { ++left; });
  // Starts the input frame before the key goes down, so the press counts as new in the frame that
  // follows.
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::L, true);
  Frame();
  EXPECT_EQ(left, 1) << "L presses Leave";
}

// This overload takes one label and one key and picks the single-button layout. The label is too
// long for one line, so it is wrapped: the first line goes above the button, the second onto it.
TEST_F(ChoiceTest, OneButtonWithALongLabelPutsItsFirstLineAbove) {
  auto* dialog = FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog");
  dialog->SetupText(u"The gate is shut. Knock again?", u"Knock on the gate once more",
                    engine::KeyCode::Return);
  EXPECT_TRUE(dialog->IsSingle());
  EXPECT_EQ(dialog->buttonSingle->keyCode(), engine::KeyCode::Return);
  EXPECT_EQ(dialog->supertitleSingle.Value(), u"Knock on the");
  EXPECT_EQ(dialog->buttonSingle->label.Value(), u"gate once more");
  Open(*dialog);
  dialog->Draw(*r, (92 - 46) / 2, 27);
  ExpectGolden("choice_dialog_single", Dump(18, 26));
}

// Three lines fit around a button: the one above, its label and the one below. "seven eight nine"
// has exactly 16 characters and still fits, while "one two three four" would have 18, so "four"
// starts the second line.
TEST_F(ChoiceTest, ATwoButtonLabelOfFourLinesShowsOnlyTheFirstThree) {
  auto* dialog = FromTemplate<PlayChoiceDialog>("UI/PlayChoiceDialog");
  dialog->SetupText(u"", u"one two three four five six seven eight nine ten eleven twelve", u"No",
                    engine::KeyCode::Y, engine::KeyCode::N);
  // Wrapped at the first button's 16 inner columns; "ten eleven twelve" is dropped.
  EXPECT_EQ(dialog->supertitle1.Value(), u"one two three");
  EXPECT_EQ(dialog->button1->label.Value(), u"four five six");
  EXPECT_EQ(dialog->subtitle1.Value(), u"seven eight nine");
  EXPECT_EQ(dialog->button2->label.Value(), u"No");
  // A label of one line stays on the button and leaves the line above it empty.
  EXPECT_EQ(dialog->supertitle2.Length(), 0);
}

TEST_F(ChoiceTest, AQuestionOfThreeLinesGrowsTheFrameAroundItsCentre) {
  auto* dialog = FromTemplate<TwoChoiceDialog>("UI/ExitAppDialog");
  const int height = dialog->Height;
  const int row = dialog->PositionY;
  dialog->SetMessage(u"A question that is long enough to need three lines in a dialog that is forty wide.");
  Open(*dialog);
  ASSERT_EQ(dialog->questionLines.size(), 3u);
  // The template has room for one line of question. Two more lines add two rows, and moving up by
  // one keeps the centre in place.
  EXPECT_EQ(dialog->Height, height + 2);
  EXPECT_EQ(dialog->PositionY, row - 1);
  dialog->Draw(*r, 46, 13);
  ExpectGolden("two_choice_dialog", Dump(7, 20));
  // The height is worked out from the template's, not from the last question's, so a short
  // question brings the old size back.
  dialog->SetMessage(u"Quit the game?");
  Open(*dialog);
  EXPECT_EQ(dialog->Height, height);
}

TEST_F(ChoiceTest, CancelAndAClickOutsideAfterTheDelayHide) {
  auto* dialog = FromTemplate<TwoChoiceDialog>("UI/ExitAppDialog");
  Open(*dialog);
  int ok = 0;
  dialog->okButton->OnPressed.Subscribe([&](DialogButton*) { ++ok; });
  // One click is two tics, a press and a release, both at a cell outside the dialog.
  auto clickOutside = [&] {
    for (Phase p : {Phase::Down, Phase::Up}) {
      r->Clear();
      dialog->Draw(*r, 46, 13);
      Pointer(2, 2, p);
      dialog->UpdateTic();
    }
  };
  clickOutside();
  EXPECT_EQ(dialog->CurrentState(), State::Idle) << "within its first ten tics";
  // Ten more idle tics use up the delay, and the same click now hides the dialog.
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  clickOutside();
  EXPECT_EQ(dialog->CurrentState(), State::Out);
  // Shown again while still on its way out, the dialog must come back to idle.
  Open(*dialog);
  dialog->okButton->FireOnPressed();
  EXPECT_EQ(ok, 1);
  EXPECT_EQ(dialog->CurrentState(), State::Idle) << "OK does nothing by itself";
  // Cancel hides the dialog itself, while OK only tells its subscribers and leaves the hiding to
  // them.
  dialog->cancelButton->FireOnPressed();
  EXPECT_EQ(dialog->CurrentState(), State::Out);
}

TEST_F(ChoiceTest, TheInformationDialogFitsItsTextAndTurnsCompactPastTwelveLines) {
  auto* dialog = FromTemplate<OneChoiceIconDialog>("UI/Widgets/InfoDialog");
  const int initial = dialog->Height;
  // Puts a line break before every line but the first, so n lines hold n - 1 breaks.
  auto lines = [](int n) {
    std::u16string text;
    for (int i = 0; i < n; ++i) text += (i ? u"\n" : u"") + std::u16string(u"line");
    return text;
  };
  dialog->SetMessage(lines(13));
  dialog->Show();
  EXPECT_TRUE(dialog->isCompact);
  // The template's height is the frame without text, and each line adds a row. The compact form
  // saves two: 13 lines give the initial height plus 11.
  EXPECT_EQ(dialog->Height, 13 + initial - 2);
  dialog->SetMessage(lines(10));
  dialog->Show();
  EXPECT_FALSE(dialog->isCompact);
  // Going from 10 lines down to 3 shows that the height also shrinks again and does not add up
  // over several messages.
  dialog->SetMessage(lines(3));
  dialog->Show();
  EXPECT_EQ(dialog->description.height, 3);
  EXPECT_EQ(dialog->Height, 3 + initial);
  dialog->SetMessage(lines(10));
  dialog->Show();
  EXPECT_EQ(dialog->description.height, 10);
  dialog->title.SetValue(u"Notice");
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  r->Clear();
  dialog->Draw(*r, 46, 13);
  ExpectGolden("one_choice_dialog", Dump(3, 24));
}

TEST_F(ChoiceTest, HoldingPlusRepeatsAfterTheCountdownUntilReleased) {
  auto* pm = FromTemplate<PlusMinusButtons>("UI/Widgets/PlusMinus");
  Frame();
  // Without a delay the press counts in the tic it happens, which the expected strings rely on.
  pm->plusButton->touchDownDelay = 0;
  pm->minusButton->touchDownDelay = 0;
  pm->Show();
  std::string fired;
  pm->OnPlus.Subscribe([&](PlusMinusButtons*, bool repeat) { fired += repeat ? "r" : "P"; });
  // Each tic ends with a dot, so the string shows in which tic an event came: P is the press, r a
  // repeat.
  auto tic = [&](Phase p, int x) {
    r->Clear();
    pm->Draw(*r, 10, 10);
    Pointer(x, 11, p);
    pm->UpdateTic();
    fired += ".";
  };
  tic(Phase::Down, 15);
  for (int i = 0; i < 6; ++i) tic(Phase::Held, 15);
  // Column 30 is off the button. The pointer is still down, but the repeats stop: these two tics
  // add only dots.
  tic(Phase::Held, 30);
  tic(Phase::Held, 30);
  EXPECT_EQ(fired, "P....r.r.r...")
      << "once at the press, once the countdown of 4 has run out, then every tic";
  tic(Phase::Up, 30);
  // Drops the first run together with the dot of the release, so the second string starts at its
  // own press.
  fired.clear();
  pm->SetRepeatFrameSkip(2);
  tic(Phase::Down, 15);
  for (int i = 0; i < 10; ++i) tic(Phase::Held, 15);
  // The countdown is the same as before, so the first repeat comes in the fourth held tic; with
  // two tics skipped after each, the next come in the seventh and tenth.
  EXPECT_EQ(fired, "P....r...r...r.") << "every third tic with a skip of 2";
}

// The left margin is 0.4 of the free columns, at most 3. The middle one is 0.45 of what the left
// margin leaves, so with 10 free columns it works on 10 - 3 = 7.
TEST_F(ChoiceTest, TheItemHeaderSplitsTheFreeColumnsRoundingHalvesToEven) {
  auto* bar = FromTemplate<PlayItemNavigationBar>("UI/PlayItemNavBar");
  EXPECT_EQ(bar->ComputeLeftMargin(9), 3) << "0.4 x 9 = 3.6 rounds to 4, capped at 3";
  EXPECT_EQ(bar->ComputeMidMargin(9), 3) << "0.45 x 6 = 2.7";
  // 0.4 x 5 is exactly 2, below the cap.
  EXPECT_EQ(bar->ComputeLeftMargin(5), 2);
  EXPECT_EQ(bar->ComputeMidMargin(10), 3) << "0.45 x 7 = 3.15";
  EXPECT_EQ(bar->ComputeLeftMargin(0), 0);
}

}  // namespace
}  // namespace glyphrun::uitest
