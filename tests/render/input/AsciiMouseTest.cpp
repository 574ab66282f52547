// The pointer on the grid: presses caught per frame and handed to exactly one tic, drags,
// the cell halves, the hide timer and the hand over hyperlinks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "support/Preferences.h"
#include "support/TestGrid.h"
#include "ui/HyperlinkButton.h"

namespace glyphrun {
namespace {

class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = &engine::Clock::UseFake();
    engine::Screen::SetSize(800, 600);
    auto* go = engine::World::Get().CreateGameObject("Renderer");
    renderer_ = testsupport::AddTestGrid(*go);
    mouse_ = engine::World::Get().CreateGameObject("Mouse")->AddComponent<AsciiMouse>();
    Frame();  // fits the grid
    mouse_->Draw(*renderer_, 0, 0);
  }

  // One engine frame; the events run between the front end's BeginFrame and the frame.
  void Frame(const std::string& events = "", int tics = 0) {
    engine::Input::BeginFrame();
    for (char e : events) {
      if (e == 'd' || e == 'u') engine::Input::MouseButtonEvent(0, e == 'd');
      if (e == 'D' || e == 'U') engine::Input::MouseButtonEvent(1, e == 'D');
      if (e == 't' || e == 'e') {
        engine::Input::TouchEvent(0, e == 't' ? engine::TouchPhase::Began : engine::TouchPhase::Ended,
                                  touchAt_);
      }
    }
    clock_->Advance(engine::TimeSpan::FromSeconds(1.0 / 60));
    engine::World::Get().Frame(1.0f / 60);
    for (int i = 0; i < tics; ++i) mouse_->UpdateTic();
  }

  // The screen pixel (y from the bottom) of a point inside a cell, as the grid maps pixels.
  engine::Vector2 Pixel(float column, float row) const {
    const auto& t = renderer_->transform();
    const float w = static_cast<float>(engine::Screen::width() / 2);
    const float h = static_cast<float>(engine::Screen::height());
    const float x = column * t.localScale.x + t.localPosition.x + w;
    const float y =
        h - (static_cast<float>(engine::Screen::height() / 2) - t.localPosition.y) - row * t.localScale.y;
    return {x, y};
  }
  void PointAt(float column, float row) {
    const engine::Vector2 p = Pixel(column, row);
    engine::Input::MouseMove(p.x, p.y);
    touchAt_ = p;
  }

  engine::FakeClock* clock_ = nullptr;
  AsciiRenderProcedural* renderer_ = nullptr;
  AsciiMouse* mouse_ = nullptr;
  engine::Vector2 touchAt_;
  ScopedPreferences prefs_;
};

struct HandOverCase {
  const char* name;
  // Per frame: its events ("d"/"u" mouse button 0, "t"/"e" a touch that begins/ends) and
  // how many tics run after it.
  std::vector<std::pair<std::string, int>> frames;
  // Per tic: down0 (D), up0 (U), isDown0 afterwards (H), "-" where not.
  std::string expected;
};

TEST_F(PointerTest, PressesReachExactlyOneTic) {
  const HandOverCase cases[] = {
      {"tap within one frame", {{"du", 1}, {"", 1}}, "DU- ---"},
      {"two tics in the frame of a press", {{"d", 2}}, "D-H --H"},
      {"three frames before the next tic", {{"d", 0}, {"", 0}, {"", 0}, {"", 1}, {"", 1}}, "D-H --H"},
      {"press and release in frames between tics", {{"d", 0}, {"u", 0}, {"", 1}}, "DU-"},
      {"release tics later", {{"d", 1}, {"", 1}, {"u", 1}, {"", 1}}, "D-H --H -U- ---"},
      {"a touch stands for button 0", {{"t", 1}, {"", 1}, {"e", 1}}, "D-H --H -U-"},
  };
  for (const HandOverCase& c : cases) {
    SCOPED_TRACE(c.name);
    PointAt(5.5f, 5.5f);
    std::string seen;
    bool dragged = false;
    for (const auto& [events, tics] : c.frames) {
      Frame(events);
      for (int i = 0; i < tics; ++i) {
        mouse_->UpdateTic();
        if (!seen.empty()) seen += ' ';
        seen += mouse_->down0 ? 'D' : '-';
        seen += mouse_->up0 ? 'U' : '-';
        seen += mouse_->isDown0 ? 'H' : '-';
        dragged = dragged || mouse_->isDragging0;
      }
    }
    EXPECT_EQ(seen, c.expected);
    EXPECT_FALSE(dragged);
    Frame("u", 1);  // settle: nothing held, ended touches gone, nothing left caught
    Frame("", 1);
  }
}

TEST_F(PointerTest, DragCountsCellsPerTicAndSinceTheStart) {
  PointAt(5.5f, 5.5f);
  Frame("d", 1);
  EXPECT_EQ(mouse_->dragBeginX, 5);
  EXPECT_FALSE(mouse_->isDragging0);
  PointAt(7.5f, 5.5f);
  Frame("", 1);
  EXPECT_TRUE(mouse_->isDragging0);
  EXPECT_EQ(mouse_->dragX, 2);
  EXPECT_EQ(mouse_->dragAccumulatedX, 2);
  EXPECT_EQ(mouse_->mouseDragX, 2 * static_cast<int>(renderer_->transform().localScale.x));
  Frame("", 1);
  EXPECT_EQ(mouse_->dragX, 0);
  EXPECT_EQ(mouse_->dragAccumulatedX, 2);
  Frame("u", 1);
  EXPECT_TRUE(mouse_->up0);
  EXPECT_EQ(mouse_->dragAccumulatedX, 2);  // the release tic still reports the drag
  EXPECT_FALSE(mouse_->isDragging0);
  Frame("", 1);
  EXPECT_EQ(mouse_->dragAccumulatedX, 0);
  EXPECT_EQ(mouse_->mouseDragAccumulatedX, 0);
}

TEST_F(PointerTest, HalvesOfTheCell) {
  struct Case {
    float fx, fy;
    bool left, top;
  };
  for (const Case c : {Case{1.0f / 3, 1.0f / 3, true, true}, Case{0.75f, 0.75f, false, false},
                       Case{0.25f, 0.75f, true, false}}) {
    PointAt(10 + c.fx, 4 + c.fy);
    Frame();
    EXPECT_EQ(mouse_->x, 10);
    EXPECT_EQ(mouse_->y, 4);
    EXPECT_EQ(mouse_->subCellIsCursorLeft, c.left) << c.fx;
    EXPECT_EQ(mouse_->subCellIsCursorRight, !c.left) << c.fx;
    EXPECT_EQ(mouse_->subCellIsCursorTop, c.top) << c.fy;
    EXPECT_EQ(mouse_->subCellIsCursorBottom, !c.top) << c.fy;
  }
}

TEST_F(PointerTest, HiddenAtStartShownForTwoSecondsAfterMovement) {
  EXPECT_TRUE(mouse_->IsHidden());
  PointAt(2.5f, 2.5f);
  Frame();  // the very first frame only remembers the position
  EXPECT_TRUE(mouse_->IsHidden());
  PointAt(3.5f, 3.5f);
  Frame();
  EXPECT_FALSE(mouse_->IsHidden());
  for (int i = 0; i < 100; ++i) Frame();  // 1.67 s without movement
  EXPECT_FALSE(mouse_->IsHidden());
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(mouse_->IsHidden());
  Frame("d");  // a press shows it without movement
  EXPECT_FALSE(mouse_->IsHidden());
  mouse_->Hide();
  EXPECT_TRUE(mouse_->IsHidden());
}

TEST_F(PointerTest, ClearForgetsButtonZeroOnly) {
  Frame("dD", 1);
  EXPECT_TRUE(mouse_->isDown0);
  EXPECT_TRUE(mouse_->isDown1);
  Frame("u");
  mouse_->Clear();
  EXPECT_FALSE(mouse_->isDown0);
  EXPECT_TRUE(mouse_->isDown1);
  mouse_->UpdateTic();
  EXPECT_FALSE(mouse_->up0);  // the caught release went with the clear
  Frame("U", 1);
  EXPECT_TRUE(mouse_->up1);
  EXPECT_FALSE(mouse_->isDown1);
}

TEST_F(PointerTest, HandOverHyperlinkWithItsFingerTipOnThePointerCell) {
  HyperlinkButton link;
  renderer_->GetCell(10, 5)->SetInteractionLayer(&link, 1);
  for (int x = 8; x < 16; ++x) {
    for (int y = 4; y < 10; ++y) renderer_->GetCell(x, y)->SetValue('#');
  }
  PointAt(10.5f, 5.5f);
  Frame();
  ASSERT_TRUE(mouse_->isOverHyperlink());
  mouse_->Draw(*renderer_, 0, 0);
  auto row = [&](int y) {
    std::string s;
    for (int x = 9; x < 15; ++x) s += static_cast<char>(renderer_->GetCell(x, y)->GetValue());
    return s;
  };
  EXPECT_EQ(row(5), "#||###");
  EXPECT_EQ(row(6), "_||..,");
  EXPECT_EQ(row(7), "\\`   |");
  EXPECT_EQ(row(8), "#\\___/");
  EXPECT_TRUE(engine::Mathf::Approximately(renderer_->GetCell(10, 6)->GetBackground().r,
                                           renderer_->defaultBackgroundColor.r));
  Frame("d", 1);
  mouse_->Draw(*renderer_, 0, 0);
  EXPECT_EQ(row(5), "#,,###");

  // Another widget on the cell: no hand (checked again when the pointer moves).
  struct Plain : ICellInteractable {
    int GetCenterX() const override { return 0; }
    int GetCenterY() const override { return 0; }
  } plain;
  renderer_->GetCell(11, 5)->SetInteractionLayer(&plain, 1);
  PointAt(11.5f, 5.5f);
  Frame();
  EXPECT_FALSE(mouse_->isOverHyperlink());
}

}  // namespace
}  // namespace glyphrun
