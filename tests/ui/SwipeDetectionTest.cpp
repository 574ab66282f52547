// Swipes from touches (pixels, y upward), and the scroll settings read from the preferences.
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/PreferenceStore.h"
#include "ui/InputController.h"
#include "ui/SwipeDetection.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// Touches go in through engine::Input, one event a frame, and the swipes that SwipeDetection
// raises are collected in order in seen, with the seconds they report in times. The four direction
// events are static and their handlers capture the fixture, so subs holds the subscriptions for as
// long as the fixture lives. Log lines are counted as well, to tell a judged touch that was no
// swipe from one that was never judged.
class SwipeTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    swipes = Make<SwipeDetection>("Swipes");
    subs.push_back(SwipeDetection::OnSwipeUp().SubscribeScoped([this](float t) { Record("up", t); }));
    subs.push_back(SwipeDetection::OnSwipeDown().SubscribeScoped([this](float t) { Record("down", t); }));
    subs.push_back(SwipeDetection::OnSwipeLeft().SubscribeScoped([this](float t) { Record("left", t); }));
    subs.push_back(SwipeDetection::OnSwipeRight().SubscribeScoped([this](float t) { Record("right", t); }));
  }
  void Record(const char* what, float seconds) {
    seen.push_back(what);
    times.push_back(seconds);
  }
  // One frame with the touch in that phase at (x, y).
  void Touch(engine::TouchPhase phase, float x, float y) {
    // The input frame has to begin before the event is added, so that the event belongs to the
    // frame that Frame() then runs.
    engine::Input::BeginFrame();
    engine::Input::TouchEvent(0, phase, {x, y});
    Frame();
  }
  [[nodiscard]] int Logged(const std::string& line) const {
    int n = 0;
    for (const std::string& l : infos) n += l.find(line) != std::string::npos;
    return n;
  }

  SwipeDetection* swipes = nullptr;
  std::vector<engine::ScopedSubscription> subs;
  std::vector<std::string> seen;
  std::vector<float> times;
};

TEST_F(SwipeTest, ATouchFarEnoughAlongItsMainAxisIsOneSwipe) {
  const struct {
    float dx, dy;
    std::vector<std::string> swipes;
  } cases[] = {{10, 25, {"up"}},   {-3, -30, {"down"}}, {25, 24, {"right"}},
               {-40, 0, {"left"}}, {0, 15, {}},         {25, 25, {}}};
  // The longer of the two distances picks the axis and its sign the direction: (25, 24) goes
  // right. A movement of 15 pixels is too short, and with (25, 25) neither axis is longer, so
  // there is no swipe.
  for (const auto& c : cases) {
    seen.clear();
    Touch(engine::TouchPhase::Began, 300, 300);
    Touch(engine::TouchPhase::Moved, 300 + c.dx, 300 + c.dy);
    Touch(engine::TouchPhase::Ended, 300 + c.dx, 300 + c.dy);
    EXPECT_EQ(seen, c.swipes) << c.dx << "," << c.dy;
  }
  // The four swiping cases log once each, at an end that adds no distance; the two others log both
  // at the move and at the end, which makes 4 + 2 x 2 = 8.
  EXPECT_EQ(Logged("No Swipe Detected!"), 2 + 4 + 2) << "the swipes' ends and the two still touches";
  EXPECT_GE(Logged("Vertical Swipe Detected!"), 2);
}

TEST_F(SwipeTest, ALongDragRaisesASwipeForEveryThresholdWithItsTime) {
  Touch(engine::TouchPhase::Began, 100, 100);
  // Distance is counted anew from the point of the last swipe, so every third step of 7 pixels
  // raises one and the last 7 pixels are left over.
  for (int i = 1; i <= 10; ++i) Touch(engine::TouchPhase::Moved, 100, 100 + 7.0f * static_cast<float>(i));
  EXPECT_EQ(seen, (std::vector<std::string>{"up", "up", "up"})) << "at 21, 42 and 63 of 70 pixels";
  ASSERT_EQ(times.size(), 3u);
  // Frames of 1/60 s on a clock of whole milliseconds.
  EXPECT_NEAR(times[0], 3.0f / 60, 0.002f);
  // Unlike the distance, the time is not restarted by a swipe: the third one reports all nine
  // frames since the touch began.
  EXPECT_NEAR(times[2], 9.0f / 60, 0.004f);
}

TEST_F(SwipeTest, AfterReleaseOnlyTheEndIsJudgedFromTheStart) {
  swipes->detectSwipeAfterRelease = true;
  Touch(engine::TouchPhase::Began, 100, 100);
  // These 70 pixels would raise three swipes in the other mode; here the whole way from 100 to 30
  // gives one, at the end.
  for (int i = 1; i <= 7; ++i) Touch(engine::TouchPhase::Moved, 100, 100 - 10.0f * static_cast<float>(i));
  EXPECT_TRUE(seen.empty());
  Touch(engine::TouchPhase::Ended, 100, 30);
  EXPECT_EQ(seen, (std::vector<std::string>{"down"}));
}

TEST_F(SwipeTest, ScrollSettingsDefaultToTwoAndReadTheirKeys) {
  InputController& input = InputController::Instance();
  EXPECT_EQ(input.ScrollSpeed(), 2.0f);
  EXPECT_FALSE(input.InvertScroll());
  EXPECT_EQ(input.AdjustedScrollSpeed(), 2.0f);
  // Inverting changes only the sign of the adjusted speed.
  input.SetInvertScroll(true);
  EXPECT_EQ(input.AdjustedScrollSpeed(), -2.0f);
  engine::PreferenceStore::Instance().SetFloat(InputController::SCROLL_SPEED, 3.5f);
  engine::PreferenceStore::Instance().SetInt(InputController::SCROLL_INVERT, 0);
  // The values were written straight to the store, so the controller is reset and fetched again to
  // read them.
  InputController::Reset();
  EXPECT_EQ(InputController::Instance().ScrollSpeed(), 3.5f);
  EXPECT_FALSE(InputController::Instance().InvertScroll());
}

}  // namespace
}  // namespace glyphrun::uitest
