// Terminal input bytes turned into keys, text and the pointer, with and without the
// kitty keyboard protocol.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FakeTerminal.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/frontend/TerminalDisplay.h"

namespace engine {
namespace {

// Tests feed raw terminal bytes to the display and read the outcome from the static Input and
// Screen. No terminal is opened: the size is set by hand, and time is the `now` passed in, so key
// timing is exact.
class TerminalInputTest : public ::testing::Test {
 protected:
  void SetUp() override { display_.SetTerminalSize(100, 30); }
  // One frame: the bytes arrive in one read.
  void Frame(const std::string& bytes, double now = 0) {
    // A new frame must begin before the bytes are fed, because presses, releases and typed text
    // are read as belonging to the current frame. EndOfInput tells the display that no more bytes
    // are coming in this frame.
    display_.BeginInputFrame();
    Input::BeginFrame();
    display_.Feed(bytes, now);
    display_.EndOfInput(now);
  }
  TerminalDisplay display_;
};

TEST_F(TerminalInputTest, VirtualScreenIsTwelveByTwentyFourPerCell) {
  EXPECT_EQ(Screen::width(), 1200);
  EXPECT_EQ(Screen::height(), 720);
  display_.SetTerminalSize(40, 10);  // smaller than the least grid: the grid keeps 58 x 25
  EXPECT_EQ(Screen::width(), 58 * 12);
  EXPECT_EQ(Screen::height(), 25 * 24);
}

TEST_F(TerminalInputTest, LegacyKeysAreReleasedOnTheNextFrame) {
  // A plain byte says that a key was typed but not when it was let go. The display makes up the
  // release in the next frame that brings no such byte, even though the clock here stays at 0.
  Frame("a");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_EQ(Input::inputString(), u"a");
  Frame("");
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
}

TEST_F(TerminalInputTest, AutoRepeatKeepsAKeyHeld) {
  Frame("d", 0.0);
  Frame("d", 0.03);  // the repeat: held, not pressed again
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  // Once a repeat has been seen, a gap in the bytes no longer means a release at once. The key is
  // still held 0.03 s after the last byte and is released by the frame 0.17 s after it.
  Frame("", 0.06);
  EXPECT_TRUE(Input::GetKey(KeyCode::D));
  Frame("", 0.2);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
}

TEST_F(TerminalInputTest, EscapeSequences) {
  struct Case {
    const char* bytes;
    KeyCode key;
  };
  // The same kind of key comes in several forms: ESC [ with a final letter, ESC O with a letter,
  // ESC [ number ~, or a single control byte. A lone ESC must still count as the Escape key.
  const Case cases[] = {
      {"\x1b[A", KeyCode::UpArrow},
      {"\x1b[D", KeyCode::LeftArrow},
      {"\x1bOP", KeyCode::F1},
      {"\x1b[3~", KeyCode::Delete},
      {"\x1b[24~", KeyCode::F12},
      {"\x1bOM", KeyCode::KeypadEnter},
      {"\r", KeyCode::Return},
      {" ", KeyCode::Space},
      {"\x7f", KeyCode::Backspace},
      {"\x1b", KeyCode::Escape},
      {"\x1b[1;5C", KeyCode::RightArrow},
  };
  for (const Case& c : cases) {
    // The first empty frame releases the key of the case before, and the second clears that
    // release, so the press checked below can only come from this case's bytes.
    Frame("");
    Frame("");
    Frame(c.bytes);
    // Adding 1 skips the leading ESC, which would otherwise reach the test log raw. For one-byte
    // cases the message is empty.
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.bytes + 1;
  }
  // The modifier parameter is 1 plus a bit mask in which Control is 4, hence 5. The last case sent
  // the same bytes, so this frame checks that Control is held, not newly pressed.
  Frame("\x1b[1;5C");
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
}

// Both parts arrive in one frame, before EndOfInput. If the first were settled on its own, it
// would show up as Escape and the B as a typed letter.
TEST_F(TerminalInputTest, ASequenceSplitAcrossReadsWaitsForItsEnd) {
  display_.BeginInputFrame();
  Input::BeginFrame();
  display_.Feed("\x1b[", 0);
  display_.Feed("B", 0);
  display_.EndOfInput(0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::DownArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

// Legacy bytes carry no separate modifier, so it is inferred from the character: Q implies Shift,
// and 0x03 is C (0x43) with Control (0x43 - 0x40).
TEST_F(TerminalInputTest, UppercaseAndControlCarryTheirModifier) {
  Frame("Q");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Q));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
  EXPECT_EQ(Input::inputString(), u"Q");
  Frame("");
  Frame("\x03");  // Ctrl+C arrives as a key when signals are off
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::C));
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(TerminalInputTest, KittyProtocolReportsReleasesAndLoneModifiers) {
  // The answer to the query is what turns the protocol on in the display. From then on the display
  // waits for reported releases and no longer makes them up.
  Frame("\x1b[?27u\x1b[?62c");  // the terminal answers the query
  ASSERT_TRUE(display_.kittyKeyboard());
  Frame("\x1b[57441;2u");  // left shift alone, pressed
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  Frame("");
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));  // held until its release arrives
  // After the colon stands the event type: 1 press, 2 repeat, 3 release. A report without one is a
  // press.
  Frame("\x1b[57441;1:3u");
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  Frame("\x1b[57414u");  // keypad Enter, apart from Return
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::KeypadEnter));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  // The fields are key code, modifiers and the text produced, here 97 for both the key and its
  // character.
  Frame("\x1b[97;1;97u");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_EQ(Input::inputString(), u"a");
  // Arrows keep their legacy final letter under the protocol, with the event type added to the
  // modifier field.
  Frame("\x1b[1;1:1A");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  Frame("\x1b[1;1:3A");
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

// The keys of a text field, plain and with the keyboard protocol: each press with its modifiers
// in order, and the characters as typed text.
TEST_F(TerminalInputTest, TextFieldKeysArriveInOrderWithTheirModifiers) {
  struct Case {
    const char* what;
    bool kitty;
    const char* bytes;
    KeyCode key;
    int modifiers;
    std::u16string text;
  };
  // KeyCode::None marks characters that have no key here and must arrive as text alone. Tab is
  // both a key and text, while Control combinations must yield no text. Modifier fields again are
  // 1 plus a mask: 6 is 1 + Shift 1 + Control 4.
  const Case cases[] = {
      {"Shift+Left", false, "\x1b[1;2D", KeyCode::LeftArrow, MOD_SHIFT, u""},
      {"Ctrl+Right", false, "\x1b[1;5C", KeyCode::RightArrow, MOD_CONTROL, u""},
      {"Shift+Ctrl+Up", false, "\x1b[1;6A", KeyCode::UpArrow, MOD_SHIFT | MOD_CONTROL, u""},
      {"Home", false, "\x1b[H", KeyCode::Home, 0, u""},
      {"End", false, "\x1b[4~", KeyCode::End, 0, u""},
      {"Shift+Home", false, "\x1b[1;2H", KeyCode::Home, MOD_SHIFT, u""},
      {"Page Up", false, "\x1b[5~", KeyCode::PageUp, 0, u""},
      {"Page Down", false, "\x1b[6~", KeyCode::PageDown, 0, u""},
      {"Delete", false, "\x1b[3~", KeyCode::Delete, 0, u""},
      {"Backspace", false, "\x7f", KeyCode::Backspace, 0, u""},
      {"keypad Enter", false, "\x1bOM", KeyCode::KeypadEnter, 0, u""},
      {"Ctrl+A", false, "\x01", KeyCode::A, MOD_CONTROL, u""},
      {"Ctrl+V", false, "\x16", KeyCode::V, MOD_CONTROL, u""},
      {"Ctrl+X", false, "\x18", KeyCode::X, MOD_CONTROL, u""},
      {"tab", false, "\t", KeyCode::Tab, 0, u"\t"},
      {"e acute", false, "\xc3\xa9", KeyCode::None, 0, u"\u00e9"},
      {"zhe", false, "\xd0\xb6", KeyCode::None, 0, u"\u0436"},
      {"capital", false, "Q", KeyCode::Q, MOD_SHIFT, u"Q"},
      {"kitty Shift+Left", true, "\x1b[1;2D", KeyCode::LeftArrow, MOD_SHIFT, u""},
      {"kitty Ctrl+Left", true, "\x1b[1;5D", KeyCode::LeftArrow, MOD_CONTROL, u""},
      {"kitty Home", true, "\x1b[1;1H", KeyCode::Home, 0, u""},
      {"kitty Page Down", true, "\x1b[6;1~", KeyCode::PageDown, 0, u""},
      {"kitty Delete", true, "\x1b[3~", KeyCode::Delete, 0, u""},
      {"kitty Backspace", true, "\x1b[127u", KeyCode::Backspace, 0, u""},
      {"kitty keypad Enter", true, "\x1b[57414u", KeyCode::KeypadEnter, 0, u""},
      {"kitty Ctrl+A", true, "\x1b[97;5u", KeyCode::A, MOD_CONTROL, u""},
      {"kitty Ctrl+C", true, "\x1b[99;5u", KeyCode::C, MOD_CONTROL, u""},
      {"kitty Ctrl+V", true, "\x1b[118;5u", KeyCode::V, MOD_CONTROL, u""},
      {"kitty Ctrl+X", true, "\x1b[120;5u", KeyCode::X, MOD_CONTROL, u""},
      {"kitty Ctrl+Z", true, "\x1b[122;5u", KeyCode::Z, MOD_CONTROL, u""},
      {"kitty Ctrl+Shift+Z", true, "\x1b[122;6u", KeyCode::Z, MOD_CONTROL | MOD_SHIFT, u""},
      {"kitty e acute", true, "\x1b[233;1;233u", KeyCode::None, 0, u"\u00e9"},
      {"kitty zhe", true, "\x1b[1078;1;1078u", KeyCode::None, 0, u"\u0436"},
      {"kitty tab", true, "\x1b[9u", KeyCode::Tab, 0, u"\t"},
  };
  for (const Case& c : cases) {
    // A fresh display for each case keeps the keyboard protocol, once on, from carrying over into
    // later cases.
    TerminalDisplay display;
    display.SetTerminalSize(100, 30);
    auto frame = [&](const std::string& bytes) {
      display.BeginInputFrame();
      Input::BeginFrame();
      display.Feed(bytes, 0);
      display.EndOfInput(0);
    };
    if (c.kitty) frame("\x1b[?27u");
    // This empty frame leaves the query's answer behind, so the events read below come from the
    // case's bytes alone.
    frame("");
    frame(c.bytes);
    // The last press is the key's own (a modifier's press may come first).
    const InputEvent* press = nullptr;
    std::u16string typed;
    for (const InputEvent& e : Input::events()) {
      if (e.kind == InputEvent::Kind::KeyPress) press = &e;
      if (e.kind == InputEvent::Kind::Text) typed += e.text;
    }
    if (c.key == KeyCode::None) {
      // A press event without a key code is allowed for these characters, but it is not required.
      EXPECT_TRUE(press == nullptr || press->key == KeyCode::None) << c.what;
    } else {
      ASSERT_NE(press, nullptr) << c.what;
      EXPECT_EQ(press->key, c.key) << c.what;
      EXPECT_EQ(press->modifiers, c.modifiers) << c.what;
    }
    EXPECT_EQ(typed, c.text) << c.what;
  }
  // Input is static and outlives the displays made here. Kitty cases send no releases, so without
  // the reset a held key could reach the next test.
  Input::Reset();
}

TEST_F(TerminalInputTest, KittyRepeatsJoinTheOrderedPresses) {
  Frame("\x1b[?27u");
  // One read holds D pressed, D repeated and E pressed. The repeat must stay a separate event
  // between the two and type its letter again, hence "dde".
  Frame("\x1b[100u\x1b[100;1:2u\x1b[101u");
  std::vector<std::pair<KeyCode, bool>> presses;
  for (const InputEvent& e : Input::events()) {
    if (e.kind == InputEvent::Kind::KeyPress) presses.emplace_back(e.key, e.repeat);
  }
  EXPECT_EQ(presses, (std::vector<std::pair<KeyCode, bool>>{
                         {KeyCode::D, false}, {KeyCode::D, true}, {KeyCode::E, false}}));
  EXPECT_EQ(Input::inputString(), u"dde");
}

TEST_F(TerminalInputTest, SgrMouseReportsMapToCellCentres) {
  // Reports count cells from 1 and end in M for a press, m for a release. Column 11, row 4 is cell
  // (10, 3), whose centre is x = 126 and, measured from the bottom, y = 720 - 84 = 636.
  Frame("\x1b[<0;11;4M");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 10 * 12 + 6);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 720 - (3 * 24 + 12));  // y from the bottom
  Frame("\x1b[<0;11;4m");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // Terminals number the right button 2, and Input numbers it 1, so the display has to translate.
  Frame("\x1b[<2;1;1M");
  EXPECT_TRUE(Input::GetMouseButtonDown(1));  // the right button
  // The wheel, where it turns: 64 up, 65 down, 66 left, 67 right, modifiers (4, 8, 16) added.
  const struct {
    const char* report;
    Vector2 delta;
  } wheels[] = {{"\x1b[<64;3;2M", {0, 1}},
                {"\x1b[<65;3;2M", {0, -1}},
                {"\x1b[<66;3;2M", {-1, 0}},
                {"\x1b[<67;3;2M", {1, 0}},
                {"\x1b[<81;3;2M", {0, -1}},
                {"\x1b[<65;3;2M\x1b[<65;3;2M\x1b[<65;3;2M", {0, -3}}};
  // The scroll delta covers one frame only: the second case expects -1 although the first gave +1.
  // Three reports within one frame add up to -3. In the case of 81, the added 16 must not hide the
  // 65 beneath it.
  for (const auto& w : wheels) {
    Frame(w.report);
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().x, w.delta.x) << w.report + 1;
    EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, w.delta.y) << w.report + 1;
    EXPECT_FLOAT_EQ(Input::mousePosition().x, 2 * 12 + 6);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "a turn is no press";
  }
  // Coordinates past the terminal (100 x 30 here) are its edge cells, however large.
  Frame("\x1b[<35;2147483647;999999999M");
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 99 * 12 + 6);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 720 - (29 * 24 + 12));
  // Zero lies below the first cell, which is 1, and is held to column 0, whose centre is x = 6.
  Frame("\x1b[<35;0;0M");
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 6);
}

TEST_F(TerminalInputTest, PointerLandsOnTheGridCellDrawnUnderIt) {
  // Spare columns and rows odd and even (the grid is 92 x 27), which leave the grid half a
  // cell off the terminal's cells or not, and a camera moved a few pixels, as by a shake.
  struct Case {
    int columns;
    int rows;
    float cameraX;
  };
  // At 100 x 30, 8 columns and 3 rows are spare. The grid then starts 4 whole columns in but 1.5
  // rows down, so its rows cannot line up with the terminal's. The last case moves the camera 0.15
  // * 24 = 3.6 pixels.
  const Case cases[] = {{100, 30, 0}, {101, 31, 0}, {101, 30, 0}, {100, 31, 0}, {100, 30, 0.15f}};
  TestGrid grid(92, 27);
  grid.Set(7, 3, 'X');
  for (const Case& c : cases) {
    display_.SetTerminalSize(c.columns, c.rows);
    const FrameView view = grid.View(nullptr, c.cameraX);
    // Present must come before the pointer report, since the view is the display's only source for
    // where the grid lies and how far the camera has moved.
    display_.Present(view);
    FakeTerminal screen(c.columns, c.rows);
    screen.Apply(display_.lastOutput());
    const auto [column, row] = screen.Find(U'X');
    // Find gives -1 when the mark is not on the screen, and the report below would then point at
    // cell 0.
    ASSERT_GE(column, 0);
    Frame("\x1b[<35;" + std::to_string(column + 1) + ";" + std::to_string(row + 1) + "M");  // a move
    // Grid coordinates of the pointer as the game reads them: the centre of cell (7, 3).
    const Vector2 origin = view.CellToPixel(0, 0, Screen::width(), Screen::height());
    const Vector3 pointer = Input::mousePosition();
    EXPECT_NEAR((pointer.x - origin.x) / 12, 7.5f, 1e-4) << c.columns << " x " << c.rows;
    EXPECT_NEAR((static_cast<float>(Screen::height()) - pointer.y - origin.y) / 24, 3.5f, 1e-4)
        << c.columns << " x " << c.rows;
  }
}

TEST_F(TerminalInputTest, GarbageNeverHangs) {
  std::string junk;
  // 131 is odd, so the sequence runs through all 256 byte values before repeating, ESC and invalid
  // UTF-8 among them.
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
  Frame(junk);
  // This sequence has no final byte, and its number is far too large for an integer type.
  Frame("\x1b[" + std::string(200, '1'));
  // Two bytes that never occur in UTF-8, then a lead byte whose continuation is missing. Returning
  // from these calls is the whole test.
  Frame("\xff\xfe\xc3");
  SUCCEED();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The terminal's focus reports reach the application, which tells the announcements.
TEST(TerminalFocusTest, FocusReportsSetTheApplicationsFocus) {
  TerminalDisplay display;
  display.SetTerminalSize(100, 30);
  std::vector<bool> changes;
  const Subscription s = Application::focusChanged().Subscribe([&](bool focused) { changes.push_back(focused); });
  for (const char* bytes : {"\x1b[O", "\x1b[I"}) {
    display.BeginInputFrame();
    Input::BeginFrame();
    display.Feed(bytes, 0);
    display.EndOfInput(0);
  }
  // The event is static while the handler refers to the local `changes`, so it must be removed
  // before this function returns.
  Application::focusChanged().Unsubscribe(s);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(Application::isFocused());
}

}  // namespace
}  // namespace engine
