// Key names, per-frame key and mouse state, touches, clipboard and screen switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/Application.h"
#include "engine/Clipboard.h"
#include "engine/Errors.h"
#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "engine/Screen.h"
#include "engine/Text.h"

namespace {

using engine::Input;
using engine::KeyCode;

// Feeds raw key, mouse, text and touch events into Input and checks what a frame then reports.
// BeginFrame separates the frames: it clears presses, releases and text, while held keys and live
// touches carry over. Each event call updates the current frame at once, so a test can query right
// after it. The last test leaves Input aside and checks the clipboard, screen requests and
// application state.
TEST(EngineKeyCodeTest, NamesParseWithoutLetterCase) {
  struct Case {
    const char* name;
    KeyCode code;
  };
  const Case cases[] = {{"Space", KeyCode::Space},
                        {"space", KeyCode::Space},
                        {"k", KeyCode::K},
                        {"UpArrow", KeyCode::UpArrow},
                        {"uparrow", KeyCode::UpArrow},
                        {"Alpha1", KeyCode::Alpha1},
                        {"KeypadEnter", KeyCode::KeypadEnter},
                        {"F15", KeyCode::F15},
                        {"LeftWindows", KeyCode::LeftMeta},
                        {"LeftCommand", KeyCode::LeftMeta},
                        {"BackQuote", KeyCode::BackQuote},
                        {"Mouse2", KeyCode::Mouse2},
                        {" Return ", KeyCode::Return},
                        {"None", KeyCode::None},
                        {"nokey", KeyCode::None}};
  // The table covers aliases (LeftWindows and LeftCommand both give LeftMeta), surrounding spaces,
  // and an unknown name, which falls back to None.
  for (const Case& c : cases) EXPECT_EQ(engine::KeyCodeFromName(c.name), c.code) << c.name;
  // KeyCodeFromName gives None both for "None" and for an unknown name. TryParseKeyCode tells them
  // apart, with an empty result for the unknown one.
  EXPECT_FALSE(engine::TryParseKeyCode("nokey"));
  EXPECT_EQ(engine::TryParseKeyCode("None"), KeyCode::None);
  EXPECT_EQ(engine::KeyName(KeyCode::UpArrow), "UpArrow");
  // LeftWindows names the same key as LeftMeta, so the way back to text yields a single name
  // whichever alias was used.
  EXPECT_EQ(engine::KeyName(KeyCode::LeftWindows), "LeftMeta");
  EXPECT_EQ(engine::KeyName(KeyCode::None), "None");
  EXPECT_EQ(engine::KeyName(KeyCode::K), "K");
}

// Input is reached through static calls, so the inherited reset keeps keys held in one test from
// leaking into the next.
class EngineInputTest : public enginetest::EngineTest {};

TEST_F(EngineInputTest, KeyPressedAndReleasedInOneFrameCountsAsHeld) {
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::A, true);
  Input::KeyEvent(KeyCode::A, false);
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  // The key is already up again, yet it reads as held for this frame, so code that polls GetKey
  // does not miss a quick tap. The next BeginFrame ends that.
  EXPECT_TRUE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::anyKey());
}

TEST_F(EngineInputTest, HeldKeysRepeatNothingAndReportUpOnce) {
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::Space, true);
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::Space, true);  // key repeat
  EXPECT_TRUE(Input::GetKey(KeyCode::Space));
  // The press belongs to the previous frame, and a repeat does not count as a new one.
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  Input::BeginFrame();
  Input::KeyEvent(KeyCode::Space, false);
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));  // out of range reads false
}

TEST_F(EngineInputTest, TheFramesPressesAndTextKeepTheirOrder) {
  using engine::InputEvent;
  Input::BeginFrame();
  // The press of a modifier key already includes itself, hence "LeftControl/4" in the expected
  // list.
  Input::KeyEvent(KeyCode::LeftControl, true);
  Input::KeyEvent(KeyCode::X, true);  // modifiers from the keys held
  // The event list drops the line feed and the backspace but keeps the tab, and joins this call
  // with the next one into a single event: "ab\tc".
  Input::Text(u"ab\n\b");
  Input::Text(u"\tc");
  Input::KeyEvent(KeyCode::X, true);  // held already: a repeat
  // Modifiers passed in replace those worked out from the held keys, so Home reports 1 although
  // LeftControl is still down.
  Input::KeyEvent(KeyCode::Home, true, engine::MOD_SHIFT);
  Input::Composition(u"ni");
  std::vector<std::string> seen;
  for (const InputEvent& e : Input::events()) {
    switch (e.kind) {
      case InputEvent::Kind::KeyPress:
        seen.push_back(engine::KeyName(e.key) + "/" + std::to_string(e.modifiers) +
                       (e.repeat ? "/repeat" : ""));
        break;
      case InputEvent::Kind::Text:
        seen.push_back("text " + engine::Utf16ToUtf8(e.text));
        break;
      case InputEvent::Kind::Composition:
        seen.push_back("composing " + engine::Utf16ToUtf8(e.text));
        break;
    }
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"LeftControl/4", "X/4", "text ab\tc", "X/4/repeat", "Home/1",
                                            "composing ni"}));
  EXPECT_EQ(Input::inputString(), u"ab\n\b\tc") << "the old text keeps its line feed and backspace";
  EXPECT_EQ(Input::compositionString(), u"ni");
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
  Input::BeginFrame();
  EXPECT_TRUE(Input::events().empty());
  // LeftControl was not released, so its modifier outlives the frame. The shift passed along with
  // Home does not.
  EXPECT_EQ(Input::modifiers(), engine::MOD_CONTROL);
}

TEST_F(EngineInputTest, MouseTextScrollAndTouches) {
  Input::BeginFrame();
  Input::MouseMove(10, 20);
  Input::MouseButtonEvent(1, true);
  Input::Scroll(0, 1);
  // Scroll calls within a frame add up: 1 + 2 gives the 3 expected below.
  Input::Scroll(0, 2);
  Input::Text(u"h");
  Input::Text(u"é");
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 20);
  EXPECT_TRUE(Input::GetMouseButtonDown(1));
  EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
  // A button number outside the usual few reads as not pressed rather than throwing.
  EXPECT_FALSE(Input::GetMouseButton(9));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta().y, 3);
  EXPECT_EQ(Input::inputString(), u"hé");

  Input::TouchEvent(4, engine::TouchPhase::Began, {5, 5});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_TRUE(Input::inputString().empty());
  // A touch with no event in the new frame stays in the list and turns Stationary.
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  Input::TouchEvent(4, engine::TouchPhase::Moved, {8, 9});
  // The delta is measured from the last known position: 8 - 5 = 3.
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 3);
  Input::BeginFrame();
  Input::TouchEvent(4, engine::TouchPhase::Ended, {8, 9});
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Input::BeginFrame();
  // An ended touch stays readable for the frame in which it ended, and the following BeginFrame
  // removes it. GetTouch(0) then has nothing to return and throws.
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_THROW((void)Input::GetTouch(0), engine::IndexOutOfRangeError);
  // A tap that begins and ends within one frame shows Began, then Ended the next frame.
  Input::TouchEvent(5, engine::TouchPhase::Began, {1, 1});
  Input::TouchEvent(5, engine::TouchPhase::Ended, {1, 1});
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  Input::BeginFrame();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(EngineInputTest, ClipboardScreenAndApplicationState) {
  EXPECT_TRUE(engine::Clipboard::Set(u"copied"));
  EXPECT_EQ(engine::Clipboard::Get(), u"copied");
  engine::Screen::SetSize(800, -5);
  // A negative size is clamped to 0.
  EXPECT_EQ(engine::Screen::height(), 0);
  engine::Screen::SetResolution(1024, 768, true);
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::Screen::TakeResolutionRequest(), (engine::Resolution{1024, 768, 0}));
  // Taking the request also clears it, so one SetResolution call is handed out once.
  EXPECT_FALSE(engine::Screen::TakeResolutionRequest());
  int changes = 0;
  engine::Application::focusChanged().Subscribe([&](bool) { ++changes; });
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(false);
  // The second SetFocused(false) changes nothing, so subscribers hear about the first one alone.
  EXPECT_EQ(changes, 1);
  engine::Application::OpenURL("https://example.invalid/$(rm -rf x)");
  EXPECT_EQ(engine::Application::openedUrls().size(), 1u);
  engine::Application::Quit();
  // Quit records a request that can be read back, and execution goes on after the call.
  EXPECT_TRUE(engine::Application::QuitRequested());
}

}  // namespace
