// The toast stack: slide in with an overshoot, collapse per frame, one toast taken in per frame,
// room for tall toasts, the HUD flag, and the developer keys.
#include <vector>

#include "engine/Input.h"
#include "ui/AsciiStringRow.h"
#include "ui/ToastQueue.h"
#include "ui/UiFixture.h"
#include "ui/screens/Hud.h"

namespace glyphrun::uitest {
namespace {

using St = ToastQueue::ToastObject::State;

// Drives a templated toast queue by hand and checks how toasts enter, rest, leave and get reused.
// Add puts a toast on the queue, Step passes frame time and takes toasts in, and UpdateTic moves
// the slide animation. SetUp builds the queue from its template and draws it once before a test
// adds anything; Notice makes the text rows that serve as toast content.
class ToastQueueTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    toasts = FromTemplate<ToastQueue>("UI/ToastQueue");
    r->Clear();
    toasts->Draw(*r, r->width, 0);
  }
  AsciiStringRow* Notice(int width, int height, const char16_t* text = u"x") {
    auto* row = Make<AsciiStringRow>("Notice");
    row->Width = width;
    row->Height = height;
    row->SetText(text);
    return row;
  }
  ToastQueue* toasts = nullptr;
};

TEST_F(ToastQueueTest, ATwentyColumnToastOvershootsAndSettles) {
  ToastQueue::ToastPtr toast = toasts->Add(Notice(20, 3), 0, 3);
  toasts->Step(1.0f / 60);
  ASSERT_EQ(toasts->activeElements.size(), 1u);
  EXPECT_EQ(toast->currentState, St::In1);
  int tics = 0;
  // The cap of 50 turns a toast that is stuck in its state into a failed count instead of an
  // endless loop.
  while (toast->currentState == St::In1 && tics < 50) {
    toasts->UpdateTic();
    ++tics;
  }
  EXPECT_EQ(tics, 7);
  // Starts from the last In1 position, so an extreme reached before In2 begins still counts: 20
  // columns of width plus 7.5 gives -27.5.
  float leftmost = toast->f_posX;
  int settle = 0;
  while (toast->currentState == St::In2 && settle < 50) {
    toasts->UpdateTic();
    leftmost = std::min(leftmost, toast->f_posX);
    ++settle;
  }
  EXPECT_EQ(settle, 4);
  EXPECT_FLOAT_EQ(leftmost, -27.5f) << "7.5 columns past the resting place";
  EXPECT_EQ(toast->f_posX, -20.0f);
  EXPECT_EQ(toast->currentState, St::Idle);
}

TEST_F(ToastQueueTest, StaysForItsDurationThenLeavesAndCollapsesWithinTenFrames) {
  bool collapsed = false;
  ToastQueue::ToastPtr toast = toasts->Add(Notice(10, 5), 0, 1);
  toast->OnCollapsing.Subscribe([&](ToastQueue::ToastObject*) { collapsed = true; });
  toasts->Step(1.0f / 60);
  // Tics finish the slide without using up the duration, which the Steps below count.
  for (int i = 0; i < 20; ++i) toasts->UpdateTic();
  ASSERT_EQ(toast->currentState, St::Idle);
  for (int i = 0; i < 59; ++i) toasts->Step(1.0f / 60);
  EXPECT_EQ(toast->currentState, St::Idle);
  // The 60th frame brings the total to one second; the extra millisecond keeps float rounding of
  // the sum from leaving it just short.
  toasts->Step(1.0f / 60 + 0.001f);
  EXPECT_EQ(toast->currentState, St::Out);
  for (int i = 0; i < 40 && toast->currentState == St::Out; ++i) toasts->UpdateTic();
  EXPECT_TRUE(collapsed);
  ASSERT_EQ(toast->currentState, St::Collapsing);
  int frames = 0;
  while (!toasts->activeElements.empty() && frames < 30) {
    toasts->Step(1.0f / 60);
    ++frames;
  }
  EXPECT_EQ(frames, 9);
  EXPECT_EQ(toasts->pool.size(), 1u);
  EXPECT_EQ(toasts->Add(Notice(4, 1), 0, 1), toast) << "pooled toasts are reused";
}

TEST_F(ToastQueueTest, OnePerFrameInQueuingOrderAndSmallerOnesOvertakeWhatDoesNotFit) {
  // 27 rows, stack from row 2: 24 rows of room.
  ASSERT_EQ(toasts->maxContentHeight, 24);
  auto a = toasts->Add(Notice(10, 3), 0, 5);
  auto b = toasts->Add(Notice(10, 3), 0, 5);
  toasts->Step(1.0f / 60);
  EXPECT_EQ(toasts->activeElements, (std::vector<ToastQueue::ToastPtr>{a}));
  toasts->Step(1.0f / 60);
  EXPECT_EQ(toasts->activeElements, (std::vector<ToastQueue::ToastPtr>{a, b}));

  auto tall = toasts->Add(Notice(10, 20), 0, 5);
  auto small = toasts->Add(Notice(10, 2), 0.5f, 5);
  // a and b take 3 + 3 of 24 rows, so 18 are free: 20 rows do not fit, and the small toast is
  // still inside its delay.
  toasts->Step(1.0f / 60);
  EXPECT_EQ(toasts->activeElements.size(), 2u) << "18 rows free: the tall one waits";
  EXPECT_EQ(tall->currentState, St::In1);
  // With the Step above, 41 frames make about 0.68 s, past the 0.5 s delay but well within the
  // five seconds that a and b stay.
  for (int i = 0; i < 40; ++i) toasts->Step(1.0f / 60);
  EXPECT_EQ(toasts->activeElements, (std::vector<ToastQueue::ToastPtr>{a, b, small}));
  EXPECT_EQ(toasts->queue, (std::vector<ToastQueue::ToastPtr>{tall}));
}

TEST_F(ToastQueueTest, WithTheFlagOffToastsRunUnseen) {
  auto toast = toasts->Add(Notice(6, 1, u"hello!"), 0, 3);
  Hud::Disable(Hud::Flag::TOASTS);
  toasts->Step(1.0f / 60);
  for (int i = 0; i < 20; ++i) toasts->UpdateTic();
  r->Clear();
  toasts->Draw(*r, 92, 0);
  EXPECT_EQ(Cells(80, 2, 12), std::string(12, ' '));
  EXPECT_EQ(toast->currentState, St::Idle);
  // The checks since Disable are EXPECTs, which do not return, so the flags come back on even when
  // one fails.
  Hud::EnableAll();
  r->Clear();
  toasts->Draw(*r, 92, 0);
  // Six characters ending at the right edge of 92 start at column 86.
  EXPECT_EQ(Cells(86, 2, 6), "hello!");
}

TEST_F(ToastQueueTest, DeveloperKeysAddTheirToasts) {
  auto* dev = FromTemplate<ToastQueueTests>("UI/ToastQueueTests");
  ASSERT_EQ(dev->objects.size(), 3u);
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::Alpha3, true);
  dev->Update();
  // Comes before the ASSERT, which leaves the test on failure, so the key event is reset either
  // way.
  engine::Input::Reset();
  ASSERT_EQ(toasts->queue.size(), 1u);
  EXPECT_EQ(toasts->queue[0]->delay, 2.0f);
  EXPECT_EQ(toasts->queue[0]->duration, 3.0f);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace glyphrun::uitest
