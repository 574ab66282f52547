// Terminal input bytes turned into keys, text and the pointer, with and without the
// kitty keyboard protocol.
#include <gtest/gtest.h>

#include <string>

#include "FakeTerminal.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/frontend/TerminalDisplay.h"

namespace engine {
namespace {

class TerminalInputTest : public ::testing::Test {
 protected:
  void SetUp() override { display_.SetTerminalSize(100, 30); }
  // One frame: the bytes arrive in one read.
  void Frame(const std::string& bytes, double now = 0) {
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
    Frame("");
    Frame("");
    Frame(c.bytes);
    EXPECT_TRUE(Input::GetKeyDown(c.key)) << c.bytes + 1;
  }
  Frame("\x1b[1;5C");
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(TerminalInputTest, ASequenceSplitAcrossReadsWaitsForItsEnd) {
  display_.BeginInputFrame();
  Input::BeginFrame();
  display_.Feed("\x1b[", 0);
  display_.Feed("B", 0);
  display_.EndOfInput(0);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::DownArrow));
  EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}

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
  Frame("\x1b[?27u\x1b[?62c");  // the terminal answers the query
  ASSERT_TRUE(display_.kittyKeyboard());
  Frame("\x1b[57441;2u");  // left shift alone, pressed
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
  Frame("");
  EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));  // held until its release arrives
  Frame("\x1b[57441;1:3u");
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftShift));
  Frame("\x1b[57414u");  // keypad Enter, apart from Return
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::KeypadEnter));
  EXPECT_FALSE(Input::GetKey(KeyCode::Return));
  Frame("\x1b[97;1;97u");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_EQ(Input::inputString(), u"a");
  Frame("\x1b[1;1:1A");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::UpArrow));
  Frame("\x1b[1;1:3A");
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::UpArrow));
}

TEST_F(TerminalInputTest, SgrMouseReportsMapToCellCentres) {
  Frame("\x1b[<0;11;4M");
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 10 * 12 + 6);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 720 - (3 * 24 + 12));  // y from the bottom
  Frame("\x1b[<0;11;4m");
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Frame("\x1b[<2;1;1M");
  EXPECT_TRUE(Input::GetMouseButtonDown(1));  // the right button
  Frame("\x1b[<65;1;1M");
  EXPECT_LT(Input::mouseScrollDelta().y, 0);
}

TEST_F(TerminalInputTest, PointerLandsOnTheGridCellDrawnUnderIt) {
  // Spare columns and rows odd and even (the grid is 92 x 27), which leave the grid half a
  // cell off the terminal's cells or not, and a camera moved a few pixels, as by a shake.
  struct Case {
    int columns;
    int rows;
    float cameraX;
  };
  const Case cases[] = {{100, 30, 0}, {101, 31, 0}, {101, 30, 0}, {100, 31, 0}, {100, 30, 0.15f}};
  TestGrid grid(92, 27);
  grid.Set(7, 3, 'X');
  for (const Case& c : cases) {
    display_.SetTerminalSize(c.columns, c.rows);
    const FrameView view = grid.View(nullptr, c.cameraX);
    display_.Present(view);
    FakeTerminal screen(c.columns, c.rows);
    screen.Apply(display_.lastOutput());
    const auto [column, row] = screen.Find(U'X');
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
  for (int i = 0; i < 5000; ++i) junk += static_cast<char>((i * 131 + 7) % 256);
  Frame(junk);
  Frame("\x1b[" + std::string(200, '1'));
  Frame("\xff\xfe\xc3");
  SUCCEED();
}

}  // namespace
}  // namespace engine
