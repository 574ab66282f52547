// Which default bindings fire from a terminal's bytes: in a plain terminal the modifiers
// come only with another key and keypad Enter only in application keypad mode; with the
// kitty keyboard protocol a lone modifier fires too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/frontend/TerminalDisplay.h"
#include "render/input/Binding.h"

namespace glyphrun {
namespace {

using Action = Binding::Action;

class TerminalBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Binding::singleton().ResetToDefault();
    display_.SetTerminalSize(100, 30);
  }
  void Frame(const std::string& bytes) {
    display_.BeginInputFrame();
    engine::Input::BeginFrame();
    display_.Feed(bytes, now_);
    display_.EndOfInput(now_);
    now_ += 1.0;
  }
  static std::vector<Action> ActionsDown() {
    std::vector<Action> down;
    for (int a = 1; a <= static_cast<int>(Action::Dynamic5); ++a) {
      if (Binding::IsDown(static_cast<Action>(a))) down.push_back(static_cast<Action>(a));
    }
    return down;
  }
  engine::TerminalDisplay display_;
  double now_ = 0;
};

TEST_F(TerminalBindingsTest, PlainTerminal) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<Action> fired;
  };
  const Case cases[] = {
      {"space", " ", {Action::Pause}},
      {"a capital letter brings Left Shift", "W", {Action::Up, Action::Ability1}},
      {"Ctrl + a letter brings Left Control", "\x17", {Action::Up, Action::Ability2}},
      {"Ctrl+I is Tab: no Control", "\t", {}},
      {"Shift with an arrow", "\x1b[1;2A", {Action::Up, Action::Ability1}},
      {"Ctrl with an arrow", "\x1b[1;5D", {Action::Left, Action::Ability2}},
      {"Return", "\r", {Action::Primary}},
      {"keypad Enter in application keypad mode", "\x1bOM", {Action::Primary}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Frame(c.bytes);
    EXPECT_EQ(ActionsDown(), c.fired);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::RightShift));
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::RightControl));
    Frame("");  // the guessed release
    EXPECT_TRUE(ActionsDown().empty());
  }
}

TEST_F(TerminalBindingsTest, KittyProtocolReportsALoneModifierAndItsRelease) {
  Frame("\x1b[?27u");  // the terminal answers the protocol query
  ASSERT_TRUE(display_.kittyKeyboard());
  Frame("\x1b[57447u");  // Right Shift pressed
  EXPECT_EQ(ActionsDown(), std::vector<Action>{Action::Ability1});
  Frame("");
  EXPECT_TRUE(Binding::IsPressed(Action::Ability1));  // held: no guessing
  Frame("\x1b[57447;1:3u");
  EXPECT_TRUE(Binding::IsUp(Action::Ability1));
}

}  // namespace
}  // namespace glyphrun
