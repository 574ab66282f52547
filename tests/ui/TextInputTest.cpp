// The input field's key table and filters, the one-line field's mirror, the editor area's
// undo, replacements, cutting and touch model, the pickers and the name dialogs.
#include <string>
#include <vector>

#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "engine/Clipboard.h"
#include "engine/Input.h"
#include "foundation/Te.h"
#include "foundation/core/HtmlColor.h"
#include "game/GameStates.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/ItemTestSupport.h"
#include "foundation/ColorConstants.h"
#include "ui/Slider.h"
#include "ui/UiFixture.h"
#include "ui/text/AsciiColorPicker.h"
#include "ui/text/AsciiGlyphPicker.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/AsciiTextInputField.h"
#include "ui/text/NameInputDialog.h"
#include "ui/text/NameTagInputDialog.h"
#include "ui/text/TouchSelectionContextButtons.h"
#include "ui/text/UUInputField.h"

namespace glyphrun::uitest {
namespace {

using engine::InputEvent;
using engine::KeyCode;
using State = DialogNineSlice::State;
constexpr int CTRL = engine::MOD_CONTROL;
constexpr int SHIFT = engine::MOD_SHIFT;

// A key press carries no text; characters arrive as separate text events, as from Typed().
InputEvent Key(KeyCode k, int mods = 0) {
  return {InputEvent::Kind::KeyPress, k, mods, false, {}};
}
InputEvent Typed(std::u16string t) {
  return {InputEvent::Kind::Text, KeyCode::None, 0, false, std::move(t)};
}

// Text and keys can reach a field in two ways: Events() sends them through engine::Input to
// whichever field is active during a frame, while some tests hand them straight to a field's
// ProcessEvents().
class TextInputTest : public UiTest {
 protected:
  // One frame in which the events arrive in this order.
  void Events(const std::vector<InputEvent>& events) {
    engine::Input::BeginFrame();
    for (const InputEvent& e : events) {
      if (e.kind == InputEvent::Kind::Text) {
        engine::Input::Text(e.text);
      } else {
        engine::Input::KeyEvent(e.key, true, e.modifiers);
      }
    }
    Frame();
    // Events() sends presses without releases, so the input is emptied here; otherwise a key would
    // still be held in the next frame.
    engine::Input::BeginFrame();
    engine::Input::ReleaseAll();
  }
};

TEST_F(TextInputTest, TheFieldFollowsItsKeyTable) {
  struct Case {
    const char* what;
    UUInputField::LineType type;
    std::u16string start;
    // Both are character indexes into start. The focus is the moving end and may lie before the
    // anchor, as in the case that deletes from 3 back to 1.
    int anchor, focus;
    std::vector<InputEvent> events;
    std::u16string text;
    int caret;
  };
  using L = UUInputField::LineType;
  // Some positions, worked out: in "one two.three" the full stop separates words, so Ctrl+Left
  // from 13 stops at 8. In "ab\ncdef" position 7 is column 4, and the line above has only two
  // characters, so Up lands on 2. In "abc\nd\nefg" Down from column 2 lands after the "d", at 4 +
  // 1 = 5.
  const Case cases[] = {
      {"typing replaces the selection", L::SingleLine, u"hello", 1, 4, {Typed(u"X")}, u"hXo", 2},
      {"single line drops tab and line breaks", L::SingleLine, u"", 0, 0, {Typed(u"a\tb\nc")}, u"abc", 3},
      {"multi-line keeps tab", L::MultiLineNewline, u"", 0, 0, {Typed(u"a\tb")}, u"a\tb", 3},
      {"Delete and controls are never typed",
       L::MultiLineNewline,
       u"",
       0,
       0,
       {Typed(u"a\x7f\x01"
              u"b")},
       u"ab",
       2},
      {"letters beyond Latin", L::SingleLine, u"", 0, 0, {Typed(u"\u00e9\u0436")}, u"\u00e9\u0436", 2},
      {"Ctrl chords type nothing",
       L::SingleLine,
       u"ab",
       2,
       2,
       {Key(KeyCode::Z, CTRL), Key(KeyCode::Q, CTRL)},
       u"ab",
       2},
      {"Backspace", L::SingleLine, u"abc", 2, 2, {Key(KeyCode::Backspace)}, u"ac", 1},
      {"Backspace at the start", L::SingleLine, u"abc", 0, 0, {Key(KeyCode::Backspace)}, u"abc", 0},
      {"Delete", L::SingleLine, u"abc", 1, 1, {Key(KeyCode::Delete)}, u"ac", 1},
      {"Delete a selection", L::SingleLine, u"abcd", 3, 1, {Key(KeyCode::Delete)}, u"ad", 1},
      {"Left collapses a selection", L::SingleLine, u"abcd", 1, 3, {Key(KeyCode::LeftArrow)}, u"abcd", 1},
      {"Ctrl+Left to the word start",
       L::SingleLine,
       u"one two.three",
       13,
       13,
       {Key(KeyCode::LeftArrow, CTRL)},
       u"one two.three",
       8},
      {"Ctrl+Right past the separators",
       L::SingleLine,
       u"one, two",
       0,
       0,
       {Key(KeyCode::RightArrow, CTRL)},
       u"one, two",
       5},
      {"Home and End of the line",
       L::MultiLineNewline,
       u"ab\ncde\nf",
       5,
       5,
       {Key(KeyCode::Home)},
       u"ab\ncde\nf",
       3},
      {"End", L::MultiLineNewline, u"ab\ncde\nf", 3, 3, {Key(KeyCode::End)}, u"ab\ncde\nf", 6},
      {"Up keeps the column as near as it can",
       L::MultiLineNewline,
       u"ab\ncdef",
       7,
       7,
       {Key(KeyCode::UpArrow)},
       u"ab\ncdef",
       2},
      {"Down", L::MultiLineNewline, u"abc\nd\nefg", 2, 2, {Key(KeyCode::DownArrow)}, u"abc\nd\nefg", 5},
      {"Page Up and Page Down",
       L::MultiLineNewline,
       u"ab\ncd",
       4,
       4,
       {Key(KeyCode::PageUp), Key(KeyCode::PageDown)},
       u"ab\ncd",
       5},
      {"Return in a newline field",
       L::MultiLineNewline,
       u"ab",
       1,
       1,
       {Key(KeyCode::KeypadEnter)},
       u"a\nb",
       2},
      {"Ctrl+A then typing", L::SingleLine, u"abc", 1, 1, {Key(KeyCode::A, CTRL), Typed(u"z")}, u"z", 1},
      {"Ctrl+Shift+A is no shortcut",
       L::SingleLine,
       u"abc",
       1,
       1,
       {Key(KeyCode::A, CTRL | SHIFT)},
       u"abc",
       1},
      {"Escape leaves the text as typed", L::MultiLineNewline, u"ab", 2, 2, {Key(KeyCode::Escape)}, u"ab", 2},
  };
  for (const Case& c : cases) {
    auto* field = Make<UUInputField>();
    field->lineType = c.type;
    field->SetText(c.start);
    field->ActivateInputField();
    // The selection is set after activation, so it is the one the events meet.
    field->SetSelectionAnchorPosition(c.anchor);
    field->SetSelectionFocusPosition(c.focus);
    field->ProcessEvents(c.events);
    EXPECT_EQ(field->text(), c.text) << c.what;
    EXPECT_EQ(field->caretPosition(), c.caret) << c.what;
    // None of these keys may end the edit, not even Escape or Enter in a newline field.
    EXPECT_TRUE(field->allowInput()) << c.what;
    field->DeactivateInputField();
  }
}

TEST_F(TextInputTest, ShiftMovesOnlyTheFocusAndClipboardKeysGoThroughTheClipboard) {
  auto* field = Make<UUInputField>();
  field->SetText(u"hello world");
  field->ActivateInputField();
  field->SetCaretPosition(11);
  // Ctrl+Left alone would move both ends; with Shift the anchor stays at 11 and the focus goes to
  // 6, the start of "world", which leaves that word selected for the cut.
  field->ProcessEvents({Key(KeyCode::LeftArrow, CTRL | SHIFT)});
  EXPECT_EQ(field->selectionAnchorPosition(), 11);
  EXPECT_EQ(field->selectionFocusPosition(), 6);
  field->ProcessEvents({Key(KeyCode::X, CTRL)});
  EXPECT_EQ(engine::Clipboard::Get(), u"world");
  EXPECT_EQ(field->text(), u"hello ");
  (void)engine::Clipboard::Set(u"a\r\nb\x01\tc");
  // The clipboard text also holds a carriage return and a control character, and neither may get
  // through.
  field->ProcessEvents({Key(KeyCode::V, CTRL)});
  EXPECT_EQ(field->text(), u"hello abc") << "a single-line field drops the breaks and tab";
  field->isPassword = true;
  // The clipboard still held the pasted text, so an empty result shows that the copy replaced it
  // and did not merely do nothing.
  field->ProcessEvents({Key(KeyCode::A, CTRL), Key(KeyCode::C, CTRL)});
  EXPECT_EQ(engine::Clipboard::Get(), u"") << "a password field copies nothing";
}

TEST_F(TextInputTest, OneFieldHasFocusAndReturnEndsASingleLineEdit) {
  auto* a = Make<UUInputField>("A");
  auto* b = Make<UUInputField>("B");
  std::vector<std::u16string> ended;
  a->onEndEdit.Subscribe([&](const std::u16string& t) { ended.push_back(u"a:" + t); });
  a->ActivateInputField();
  EXPECT_TRUE(engine::Input::textInputActive());
  Events({Typed(u"hi")});
  // Activating one field ends the edit of the other, which raises onEndEdit with the text typed so
  // far.
  b->ActivateInputField();
  EXPECT_FALSE(a->allowInput());
  EXPECT_EQ(ended, std::vector<std::u16string>{u"a:hi"});
  // All three events arrive in one frame, so the field has to stop in the middle of the list.
  Events({Typed(u"x"), Key(KeyCode::Return), Typed(u"y")});
  EXPECT_EQ(b->text(), u"x") << "what follows Return is not the field's";
  EXPECT_FALSE(b->allowInput());
  EXPECT_FALSE(engine::Input::textInputActive());
  a->characterLimit = 3;
  a->ActivateInputField();
  // The field still holds "hi", so a limit of three leaves room for the "j" alone.
  Events({Typed(u"jklm")});
  EXPECT_EQ(a->text(), u"hij");
}

TEST_F(TextInputTest, TheCaretStandsAfterTrailingSpaces) {
  auto* field = FromTemplate<AsciiTextInputField>("UI/Widgets/TextField");
  for (const char16_t* typed : {u"", u"ab  ", u"   "}) {
    field->SetText(typed);
    field->ActivateInput();
    // The caret is placed some frames after ActivateInput(), so the drawing waits for it.
    Frame();
    Frame();
    Frame();
    r->Clear();
    field->Draw(*r, 0, 0);
    int caret = -1;
    for (int x = 0; x < 30; ++x) {
      // The caret is recognised by its white background, since a caret after the text has no glyph
      // of its own.
      if (ColorConstants::Equal(Cell(x, 1).backgroundColor, ColorConstants::white)) caret = x;
    }
    // Column 0 is the border: "ab  " puts the caret at 1 + 4 = 5, and an empty text at 1.
    EXPECT_EQ(caret, 1 + static_cast<int>(std::u16string(typed).size())) << engine::Utf16ToUtf8(typed);
  }
}

TEST_F(TextInputTest, TheOneLineFieldCutsToMaxSymbolsAndPlacesTheCaretLate) {
  auto* field = FromTemplate<AsciiTextInputField>("UI/Widgets/TextField");
  field->maxSymbols = 12;
  field->ActivateInput();
  (void)engine::Clipboard::Set(u"abcdefghijklmnopqrst");
  // Twenty characters are pasted into a field for twelve.
  Events({Key(KeyCode::V, CTRL)});
  EXPECT_EQ(field->text(), u"abcdefghijkl");
  EXPECT_EQ(field->input()->text(), u"abcdefghijkl") << "the cut text goes back to the input field";
  // The inner caret is moved away so that its late return can be seen. The outer field reports the
  // end at once, while the inner one keeps 2 for a frame and reaches 12 in the second.
  field->input()->SetCaretPosition(2);
  field->ActivateInput();
  EXPECT_EQ(field->GetCaretPosition(), 12) << "reported at once";
  Frame();
  EXPECT_EQ(field->input()->caretPosition(), 2);
  Frame();
  EXPECT_EQ(field->input()->caretPosition(), 12);
  // The caret blinks half a period on, half off, and shows at once after a change.
  r->Clear();
  field->Draw(*r, 0, 0);
  const int caretColumn = field->textBox.lastSymbolDrawX() + 1;
  EXPECT_TRUE(ColorConstants::Equal(Cell(caretColumn, 1).backgroundColor, ColorConstants::white));
  // 36 frames of 1/60 s are 0.6 s, which falls in the hidden half of the blink.
  for (int i = 0; i < 36; ++i) Frame();
  r->Clear();
  field->Draw(*r, 0, 0);
  EXPECT_FALSE(ColorConstants::Equal(Cell(caretColumn, 1).backgroundColor, ColorConstants::white));
}

// The area is a multi-line editor around an inner UUInputField, which field() returns. Caret and
// selection positions are indexes into the joined text, in which each line break counts as one
// character.
class EditorAreaTest : public TextInputTest {
 protected:
  void SetUp() override {
    TextInputTest::SetUp();
    area = FromTemplate<AsciiTextInputBox>("UI/Widgets/EditorArea");
    // The area's cell (0, 0) is screen cell (2, 2), so screen positions in these tests are the
    // area's own plus 2.
    area->PositionX = 2;
    area->PositionY = 2;
    area->Width = 10;
    Draw();
  }
  void Draw() {
    r->Clear();
    area->Draw(*r, 0, 0);
  }
  // One frame of typing, then the area's draw.
  void Type(const std::vector<InputEvent>& events) {
    Events(events);
    Draw();
  }
  UUInputField& field() { return *area->inputBox(); }
  AsciiTextInputBox* area = nullptr;
};

TEST_F(EditorAreaTest, ATypedTabBecomesTwoSpacesWithTheCaretAfterBoth) {
  area->SetText({u"ab"});
  area->ActivateAt(1, 0);
  // For two frames after activation the caret is pinned and undo waits, so tests that type let
  // these frames pass first.
  Frame();
  Frame();
  Draw();
  Type({Typed(u"\t")});
  EXPECT_EQ(area->fullText(), u"a  b");
  // The caret was at 1 and moves by both spaces, to 3.
  EXPECT_EQ(field().caretPosition(), 3);
}

TEST_F(EditorAreaTest, OnlyTheCaretsLineIsCutToTheWidth) {
  area->SetText({u""});
  area->ActivateAt(0, 0);
  Frame();
  Frame();
  Draw();
  (void)engine::Clipboard::Set(u"0123456789abc\n0123456789abc");
  // The paste leaves the caret on the second line, so that line is cut to ten characters while the
  // first keeps its thirteen.
  Type({Key(KeyCode::V, CTRL)});
  EXPECT_EQ(area->text(), (std::vector<std::u16string>{u"0123456789abc", u"0123456789"}));
  int x = 12, y = 0;
  EXPECT_EQ(area->PositionOf(x, y), 10) << "the caret stops at the width on a longer line";
  x = 5;
  y = 9;
  // The row is clamped to the last line and written back to y. That line starts at 13 + 1 = 14, so
  // column 5 is position 19.
  EXPECT_EQ(area->PositionOf(x, y), 19);
  EXPECT_EQ(y, 1);
  area->CoordinatesOf(99, x, y);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 2) << "beyond the text: column 0 of the line after the last";
}

TEST_F(EditorAreaTest, UndoKeepsAHundredStepsAndRestoresTheCaret) {
  // The area is made wider than the 101 characters to come, as the caret's line would otherwise be
  // cut.
  area->Width = 200;
  area->SetText({u""});
  area->ActivateAt(0, 0);
  Frame();
  Frame();
  Draw();
  // Each character is typed in a frame of its own, so that each is a separate undo step.
  for (int i = 0; i < 101; ++i) Type({Typed(u"x")});
  ASSERT_EQ(area->undoStack.size(), 100u) << "the 101st change dropped the oldest";
  // A step holds the text before its change. The first held the empty text and was dropped, so the
  // oldest one left is "x".
  EXPECT_EQ(area->undoStack.front().text, u"x");
  // Undo goes from 101 characters to 100 and puts the caret behind them.
  Type({Key(KeyCode::Z, CTRL)});
  EXPECT_EQ(area->fullText().size(), 100u);
  EXPECT_EQ(field().caretPosition(), 100);
  ASSERT_TRUE(area->CanRedo());
  Type({Typed(u"y")});
  EXPECT_FALSE(area->CanRedo()) << "a new change empties the redo stack";
  // Undo takes the "y" away, and Ctrl+Shift+Z brings it back.
  Type({Key(KeyCode::Z, CTRL)});
  Type({Key(KeyCode::Z, CTRL | SHIFT)});
  EXPECT_EQ(area->fullText().back(), u'y');
}

TEST_F(EditorAreaTest, ForTwoFramesAfterATapTheCaretStaysAndUndoWaits) {
  area->SetText({u"hello", u"world"});
  // This step is put in by hand, so that Ctrl+Z would have something to restore if it were obeyed.
  area->undoStack.push_back({u"old", 0});
  area->ActivateAt(3, 1);
  // Moving the caret to 0 has to be overruled: column 3 of the second line is 5 + 1 + 3 = 9.
  field().SetCaretPosition(0);
  Events({Key(KeyCode::Z, CTRL)});
  Draw();
  EXPECT_EQ(field().caretPosition(), 9);
  EXPECT_EQ(area->fullText(), u"hello\nworld") << "Ctrl+Z did nothing";
  EXPECT_EQ(area->undoStack.size(), 1u);
}

TEST_F(EditorAreaTest, EveryTypedCharacterShows) {
  // A '#' has to be drawn as itself, both at the start of a line and between letters.
  area->SetText({u"# note", u"a#b"});
  Draw();
  EXPECT_EQ(Cells(2, 2, 6), "# note");
  EXPECT_EQ(Cells(2, 3, 3), "a#b");
}

TEST_F(EditorAreaTest, WordsSelectWithoutTheBlanksAroundThem) {
  area->SetText({u" ab cd"});
  // Position 2 lies inside "ab", which spans positions 1 to 3.
  area->SelectWordAt(2);
  EXPECT_EQ(field().selectionAnchorPosition(), 1);
  EXPECT_EQ(field().selectionFocusPosition(), 3);
  area->SelectWordAt(3);
  EXPECT_EQ(field().selectionFocusPosition(), 3) << "a space selects nothing";
  auto* empty = FromTemplate<AsciiTextInputBox>("UI/Widgets/EditorArea");
  empty->ActivateAt(4, 4);
  EXPECT_EQ(empty->text(), std::vector<std::u16string>{u""}) << "activation gives one empty line";
}

TEST_F(EditorAreaTest, AFingerHeldStillOnTextSelectsTheWordAndOpensTheStrip) {
  auto* strip = FromTemplate<TouchSelectionContextButtons>("UI/Widgets/TouchStrip");
  // The area and the strip each need to know the other, so the link is made in both directions.
  area->SetTouchSelectionContextButtons(strip);
  strip->SetInputBox(area);
  LoadEnglish();
  Frame();
  // The text is on the fifth line, which is screen row 2 + 4 = 6, and column 5 is the "e" of
  // "hello".
  area->SetText({u"", u"", u"", u"", u"say hello", u""});
  Draw();
  Pointer(2 + 5, 6, Phase::Down);
  area->UpdateTic();
  EXPECT_EQ(area->currentTouchState, AsciiTextInputBox::TouchState::TouchingUndecided);
  int tics = 0;
  bool magnified = false;
  // The limit of 40 tics makes a state that is never reached fail the test and not hang it.
  for (; tics < 40 && area->currentTouchState != AsciiTextInputBox::TouchState::EditContextButtons; ++tics) {
    Pointer(2 + 5, 6, Phase::Held);
    area->UpdateTic();
    if (area->currentTouchState == AsciiTextInputBox::TouchState::PositioningCaret &&
        area->elapsedTouchStateTics > 0 && !magnified) {
      Draw();
      magnified = area->overdrawTouchZoomSprite;
      // The finger is on column 7 of row 6, so the enlarged cells are columns 6 to 8 of row 3.
      EXPECT_EQ(Cells(6, 3, 3), "hel") << "the caret's cell and its neighbours, three rows up";
    }
  }
  EXPECT_TRUE(magnified);
  EXPECT_EQ(tics, 6 + 20) << "0.2 s undecided, then 20 still tics";
  // Four line breaks and "say " come before the word, so it runs from 8 to 8 + 5 = 13.
  EXPECT_EQ(field().selectionAnchorPosition(), 8);
  EXPECT_EQ(field().selectionFocusPosition(), 13);
  EXPECT_TRUE(strip->isShowing());
  std::vector<std::u16string> offered;
  for (const auto& b : strip->optionButtons) offered.push_back(b->label.Value());
  EXPECT_EQ(offered, (std::vector<std::u16string>{u"Cut", u"Copy", u"Select All"}));
  EXPECT_EQ(strip->cutButton->Width, 7) << "a label's length + 4";
  EXPECT_EQ(strip->selectAllButton->Width, 14);
  Draw();
  strip->Draw(*r);
  ExpectGolden("touch_strip", Dump(3, 6));
  // Lifting the finger has to keep the selection, since Copy() and Cut() below work on it.
  Pointer(7, 6, Phase::Up);
  area->UpdateTic();
  area->Copy();
  EXPECT_EQ(engine::Clipboard::Get(), u"hello");
  area->Cut();
  EXPECT_EQ(field().text(), u"\n\n\n\nsay \n");
  // A finger on empty space scrolls instead.
  Draw();
  // Screen row 3 is the area's second line, which is empty, so the finger is not on text.
  Pointer(2 + 8, 3, Phase::Down);
  area->UpdateTic();
  for (int i = 0; i < 6; ++i) {
    Pointer(2 + 8, 3, Phase::Held);
    area->UpdateTic();
  }
  EXPECT_EQ(area->currentTouchState, AsciiTextInputBox::TouchState::Scrolling);
}

TEST_F(TextInputTest, TheHexFieldIsCleanedAndAppliedFromSevenCharacters) {
  struct Case {
    std::u16string typed;
    std::u16string cleaned;
  };
  // Cleaning puts a '#' in front if there is none, turns letters to capitals, replaces what is not
  // a hex digit by 0 and cuts the result to seven characters.
  const Case cases[] = {
      {u"", u"#"},
      {u"a1b", u"#A1B"},
      {u"#a1b2c3d", u"#A1B2C3"},
      {u"#12345g", u"#123450"},
      {u"#ffFFff", u"#FFFFFF"},
  };
  for (const Case& c : cases) {
    int caret = static_cast<int>(c.typed.size());
    EXPECT_EQ(AsciiColorPicker::CleanHex(c.typed, caret), c.cleaned) << engine::Utf16ToUtf8(c.typed);
  }
  auto* picker = FromTemplate<AsciiColorPicker>("UI/ColorPicker");
  picker->SetStartingColor(ColorConstants::black);
  picker->Show();
  for (int i = 0; i < 10; ++i) picker->UpdateTic();
  // The button's event is raised directly, which leaves the pointer and its hit test out of this
  // test.
  picker->hexInputButton->OnPressed.Raise(picker->hexInputButton.get());
  ASSERT_EQ(picker->currentColorPickerState, AsciiColorPicker::ColorPickerState::HexTyping);
  Frame();
  Frame();
  Frame();
  // The field is emptied first, so the cleaning has to supply the '#' by itself.
  picker->hexInputField->input()->SetText(u"");
  for (const char16_t* typed : {u"a", u"1", u"b"}) {
    Events({Typed(typed)});
    // The tic after each character cleans the text, so the next character is added to a cleaned
    // one.
    picker->UpdateTic();
  }
  EXPECT_EQ(picker->hexInputField->input()->text(), u"#A1B");
  EXPECT_TRUE(ColorConstants::Equal(picker->currentColor(), ColorConstants::black)) << "not applied";
  // Three more digits bring "#A1B" to seven characters, the first length at which the colour is
  // taken over.
  Events({Typed(u"2c3")});
  picker->UpdateTic();
  EXPECT_EQ(HtmlColor::ToHtmlRgb(picker->currentColor()), u"#A1B2C3");
  // The middle pair, B2, is 178, so the green slider stands at 178 / 255, about 0.70.
  EXPECT_NEAR(picker->greenSlider->percent, 0xB2 / 255.0f, 1e-6f) << "the sliders follow";
  // Return leaves hex typing with the colour kept; only Cancel goes back to the starting one.
  Events({Key(KeyCode::Return)});
  EXPECT_EQ(picker->currentColorPickerState, AsciiColorPicker::ColorPickerState::Idle);
  picker->cancelButton->OnPressed.Raise(picker->cancelButton.get());
  EXPECT_TRUE(ColorConstants::Equal(picker->currentColor(), ColorConstants::black)) << "Cancel restores";
}

TEST_F(TextInputTest, TheGlyphGridWrapsAndAHeldKeyRepeats) {
  LoadEnglish();
  auto* picker = FromTemplate<AsciiGlyphPicker>("UI/GlyphPicker");
  picker->Show();
  ASSERT_EQ(picker->glyphButtons.size(), 256u);
  struct Case {
    int from, dx, dy, to;
  };
  // The grid has 8 rows of 32. Sideways moves wrap within the row, so 64 goes left to 95 and 31
  // goes right to 0; up and down wrap within the column, so row 6 plus 4 is row 10, which is row
  // 2.
  const Case cases[] = {
      {64, -1, 0, 95}, {6 * 32 + 3, 0, 4, 2 * 32 + 3}, {31, 1, 0, 0}, {3, 0, -1, 7 * 32 + 3}};
  for (const Case& c : cases) {
    picker->SetCurrentGlyph(c.from);
    picker->MoveSelection(c.dx, c.dy);
    EXPECT_EQ(picker->currentGlyph(), c.to) << c.from;
  }
  // Right held: a move at once, at 0.25 s, then each frame 0.07 s after the last move.
  picker->SetCurrentGlyph(0);
  engine::Input::BeginFrame();
  // The key is pressed once and stays held through the loop, as nothing releases it before the
  // loop ends.
  engine::Input::KeyEvent(KeyCode::RightArrow, true);
  std::vector<int> moves;
  for (int frame = 0; frame < 30; ++frame) {
    const int before = picker->currentGlyph();
    Frame();
    if (picker->currentGlyph() != before) moves.push_back(frame);
    engine::Input::BeginFrame();
  }
  // At 1/60 s a frame, 0.25 s is frame 15. 0.07 s is 4.2 frames, so a repeat comes at the fifth
  // frame: 20, then 25.
  EXPECT_EQ(moves, (std::vector<int>{0, 15, 20, 25}));
  engine::Input::KeyEvent(KeyCode::RightArrow, false);
  Frame();
  r->Clear();
  for (int i = 0; i < 10; ++i) picker->UpdateTic();
  picker->SetCurrentGlyph(65);
  picker->Draw(*r, 46, 13);
  ExpectGolden("glyph_picker", Dump(2, 24));
}

TEST_F(TextInputTest, TheColourPickerAsText) {
  // The labels are part of the compared picture, so it depends on the English texts.
  LoadEnglish();
  auto* picker = FromTemplate<AsciiColorPicker>("UI/ColorPicker");
  picker->SetStartingColor(ColorConstants::orange);
  picker->Show();
  for (int i = 0; i < 10; ++i) picker->UpdateTic();
  Frame();
  r->Clear();
  picker->Draw(*r, 46, 13);
  ExpectGolden("color_picker", Dump(5, 21));
}

TEST_F(TextInputTest, ANameOfSpacesIsTooShortAndTheErrorFades) {
  LoadEnglish();
  auto* dialog = FromTemplate<NameInputDialog>("UI/NameInputDialog");
  std::vector<std::u16string> names;
  dialog->OnComplete.Subscribe([&](const std::u16string& n) { names.push_back(n); });
  dialog->Show();
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  // The length is judged without the surrounding spaces, so three of them count as nothing and
  // OnComplete is not raised.
  Events({Typed(u"   "), Key(KeyCode::Return)});
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(dialog->errorMessage.Value(), u"Too short.");
  // Return normally ends a single-line edit, so after a refused name the field has to be active
  // again.
  EXPECT_TRUE(dialog->inputField->IsActive()) << "typing goes on";
  r->Clear();
  dialog->Draw(*r, 46, 13);
  ExpectGolden("name_dialog_error", Dump(7, 18));
  EXPECT_NEAR(dialog->error.CurrentColor().r, 1.0f, 1e-3f);
  for (int i = 0; i < 36; ++i) Frame();
  EXPECT_NEAR(dialog->error.CurrentColor().r, 0.5f, 1e-3f) << "half faded after 0.6 s";
  // Ctrl+A lets the new text replace the three spaces; the name is passed on without the spaces
  // around it.
  Events({Key(KeyCode::A, CTRL), Typed(u"  Ada "), Key(KeyCode::Return)});
  EXPECT_EQ(names, std::vector<std::u16string>{u"Ada"});
  EXPECT_EQ(dialog->CurrentState(), State::Out);
}

TEST_F(TextInputTest, ATagOfSpacesPassesAndQuotesAndBracketsTurn) {
  // Square brackets and braces become their full-width forms, while straight, curly and full-width
  // double quotes all become an apostrophe.
  EXPECT_EQ(NameTagInputDialog::TagText(u"[a]{b}\"c\u201Cd\u201De\uFF02"),
            u"\uFF3Ba\uFF3D\uFF5Bb\uFF5D'c'd'e'");
  LoadEnglish();
  auto* dialog = FromTemplate<NameTagInputDialog>("UI/NameTagInputDialog");
  dialog->Show();
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  Events({Typed(u"say \"hi\"")});
  dialog->UpdateTic();
  EXPECT_EQ(dialog->inputField->input()->text(), u"say \"hi'") << "only a closing quote turns at once";
  // The name dialog refuses the same three spaces; a tag is not trimmed before its length is
  // judged.
  dialog->inputField->SetText(u"   ");
  Frame();
  dialog->confirmButton->OnPressed.Raise(dialog->confirmButton.get());
  EXPECT_EQ(dialog->CurrentState(), State::Out) << "spaces are a tag";
  EXPECT_FALSE(dialog->error.IsShowing());
  // The dialog is opened again after it began to close; an empty tag is the one that is refused.
  dialog->Show();
  dialog->inputField->SetText(u"");
  Frame();
  dialog->confirmButton->OnPressed.Raise(dialog->confirmButton.get());
  EXPECT_EQ(dialog->errorMessage.Value(), u"Too short.");
}

TEST_F(TextInputTest, ConfirmingATagSwapsTheItemForATaggedCopyAndUsesOneNameTag) {
  itemtest::Prototypes protos;
  protos.AddPlain(u"candy");
  protos.AddPlain(u"name_tag");
  RegisterUiComponents();
  auto* inventory = Make<Inventory>("Inventory");
  Item* candy = inventory->AddItem(ItemFactory::MakeItem(u"candy"), 1, false);
  (void)inventory->AddItem(ItemFactory::MakeItem(u"name_tag"), 2, false);
  auto* dialog = FromTemplate<NameTagInputDialog>("UI/NameTagInputDialog");
  // The dialog works on the item in this handle, so it is set before the dialog is shown.
  dialog->item = engine::Handle<Item>(candy);
  dialog->Show();
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  dialog->inputField->SetText(u"my {big} [candy]");
  Frame();
  dialog->confirmButton->OnPressed.Raise(dialog->confirmButton.get());
  std::vector<std::u16string> held;
  for (const auto& item : inventory->GetAllItems()) {
    // An entry can be empty, so it is tested before its fields are read.
    if (item)
      held.push_back(item->id + u"x" + engine::Utf8ToUtf16(std::to_string(item->count)) + u":" +
                     item->nameTag);
  }
  // The tagged copy goes to the end of the inventory, so the candy, added first, now comes after
  // the name tags, whose count fell from 2 to 1.
  EXPECT_EQ(held,
            (std::vector<std::u16string>{u"name_tagx1:", u"candyx1:my \uFF5Bbig\uFF5D \uFF3Bcandy\uFF3D"}));
}

// The tag goes on the weapon in the hero's hand: the hand holds the tagged copy, not the old
// item that the frame's end destroys.
TEST_F(TextInputTest, NamingAHeldWeaponKeepsItTaggedInTheHand) {
  itemtest::Prototypes protos;
  protos.Add(u"{type:Weapon,id:blade,handType:LeftOrRight}");
  protos.AddPlain(u"name_tag");
  RegisterUiComponents();
  auto* inventory = Make<Inventory>("Inventory");
  auto* hero = Make<Hero>("Hero");
  GameStates states;
  states.hero = engine::Handle<Hero>(hero);
  // The singleton points at a local object, so it has to be cleared before states goes out of
  // scope at the end of the test.
  GameStates::SetSingleton(&states);
  auto* blade = dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(u"blade"), 1, false));
  ASSERT_NE(blade, nullptr);
  (void)inventory->AddItem(ItemFactory::MakeItem(u"name_tag"), 1, false);
  hero->EquipRight(blade);
  auto* dialog = FromTemplate<NameTagInputDialog>("UI/NameTagInputDialog");
  dialog->item = engine::Handle<Item>(blade);
  dialog->Show();
  for (int i = 0; i < 10; ++i) dialog->UpdateTic();
  dialog->inputField->SetText(u"Edge");
  Frame();
  dialog->confirmButton->OnPressed.Raise(dialog->confirmButton.get());
  // These frames let the old item's destruction take place, so a hand that still held it would be
  // found out below.
  for (int i = 0; i < 3; ++i) Frame();
  Weapon* held = hero->RightHand();
  ASSERT_NE(held, nullptr) << "the hand is not left empty";
  EXPECT_EQ(held->id, u"blade");
  EXPECT_EQ(held->nameTag, u"Edge");
  // The pointers are compared, not just the ids: hand and inventory have to share one object.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"blade"), held);
  // There was a single name tag, so using it up removes its entry altogether.
  EXPECT_EQ(inventory->GetFirstItemWithId(u"name_tag"), nullptr);
  GameStates::SetSingleton(nullptr);
}

}  // namespace
}  // namespace glyphrun::uitest
