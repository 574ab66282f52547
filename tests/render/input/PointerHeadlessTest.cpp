// The headless front end's scripted pointer through the engine's frames, ticked as the main
// loop ticks it: a press on a cell reaches the object drawn on that cell on the next tic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/frontend/Camera.h"
#include "engine/frontend/HeadlessDisplay.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "render/grid/AsciiCamera.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "support/Preferences.h"
#include "render/grid/ICellInteractable.h"

namespace glyphrun {
namespace {

// A thirtieth of a second, written out as a float.
constexpr float TIC = 0.033333331f;

// A widget that claims one cell while it draws and notes the tic a press reached it.
class CellButton : public ICellInteractable {
 public:
  CellButton(int x, int y) : x_(x), y_(y) {}
  int GetCenterX() const override { return x_; }
  int GetCenterY() const override { return y_; }

  // Claims the cell by storing this object as its interaction layer. GetCell can return null, so
  // the claim is made only when there is a cell.
  void Draw(AsciiRenderProcedural& r) {
    r.SetCell(x_, y_, 'O');
    if (AsciiCellProcedural* c = r.GetCell(x_, y_)) c->SetInteractionLayer(this, 0);
  }
  // Keeps the first press only: once pressedFrame is set, later tics return early. The cell under
  // the pointer is looked up in the grid left by the previous draw, since tics run ahead of
  // drawing.
  void UpdateTic(const AsciiRenderProcedural& r, const AsciiMouse& mouse, int frame) {
    if (!mouse.down0 || pressedFrame >= 0) return;
    // The cast is there only to call GetCell through a const reference; the cell is read and not
    // changed.
    const AsciiCellProcedural* c = const_cast<AsciiRenderProcedural&>(r).GetCell(mouse.x, mouse.y);
    if (c && c->GetInteractionLayer() == this) pressedFrame = frame;
  }

  // -1 means no press has arrived yet.
  int pressedFrame = -1;

 private:
  int x_, y_;
};

// What the main loop will do each frame: tics at 30 a second of frame time, then the draw.
class LoopStandIn : public engine::Component {
 public:
  // These three pointers are not owned and are used unchecked in Update, so they must be set
  // before the first frame.
  AsciiRenderProcedural* renderer = nullptr;
  AsciiMouse* mouse = nullptr;
  CellButton* button = nullptr;
  // The frame of the first tic run at or after pressFrame, which is the answer the button is
  // expected to match.
  int firstTicFrameAfterPress = -1;
  int pressFrame = 0;

  void Update() override {
    // The cap limits a long frame to about three tics: after a one-second stall 0.1 is kept and
    // the rest is dropped.
    accumulated_ = std::min(accumulated_ + engine::Time::deltaTime(), 0.1f);
    while (accumulated_ >= TIC) {
      accumulated_ -= TIC;
      // The mouse goes first so that the button sees the button state of this same tic.
      mouse->UpdateTic();
      const int frame = engine::Time::frameCount();
      if (firstTicFrameAfterPress < 0 && frame >= pressFrame) firstTicFrameAfterPress = frame;
      button->UpdateTic(*renderer, *mouse, frame);
    }
    // Drawing follows the tics, and the button draws after Clear, so its claim on the cell is in
    // place for the next frame's tics.
    renderer->Clear();
    button->Draw(*renderer);
    mouse->Draw(*renderer, 0, 0);
    renderer->Push();
  }

 private:
  float accumulated_ = 0;
};

engine::FrameView ViewOf(AsciiRenderProcedural& r) {
  engine::FrameView v;
  // The view points into the renderer, which must outlive it.
  v.mesh = &r.mesh();
  v.material = r.currentMaterial();
  v.gridPosition = r.transform().localPosition;
  v.gridScale = r.transform().localScale;
  v.columns = r.width;
  v.rows = r.height;
  // Without a main camera the scale and camera position keep their default values.
  if (const engine::Camera* cam = engine::Camera::main()) {
    v.pixelsPerUnit = cam->PixelsPerUnit(engine::Screen::height());
    v.cameraPosition = cam->transform().localPosition;
  }
  return v;
}

TEST(PointerHeadlessTest, APressOnACellReachesItsObjectOnTheNextTic) {
  ScopedPreferences prefs;
  engine::FakeClock& clock = engine::Clock::UseFake();
  // The template format and the component types are registered before Instantiate, which needs
  // them to build the renderer from its template.
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  RegisterRenderComponents();
  auto& world = engine::World::Get();
  engine::GameObject* cam = world.CreateGameObject("Main Camera");
  cam->AddComponent<engine::Camera>();
  cam->AddComponent<AsciiCamera>();
  engine::GameObject* grid = engine::Templates::Instantiate("Renderer/AsciiRenderer");
  ASSERT_NE(grid, nullptr);
  AsciiRenderProcedural* renderer = grid->GetComponent<AsciiRenderProcedural>();
  AsciiMouse* mouse = world.CreateGameObject("Mouse")->AddComponent<AsciiMouse>();
  CellButton button(10, 4);
  auto* loop = world.CreateGameObject("Loop")->AddComponent<LoopStandIn>();
  loop->renderer = renderer;
  loop->mouse = mouse;
  loop->button = &button;
  // Must equal the frame of the press line in the script below.
  loop->pressFrame = 5;

  const std::filesystem::path script = prefs.folder() / "input.txt";
  // Each line gives a frame, the command, a column, a row and the button state: the pointer rests
  // on 3,3 at frame 2, presses on 10,4 at frame 5 and lets go at frame 8. The temporary stream
  // closes at the end of the statement, so the file is complete before the display opens it.
  std::ofstream(script) << "2 pointer 3 3 0\n5 pointer 10 4 1\n8 pointer 10 4 0\n";
  engine::HeadlessDisplay::Options options;
  options.screenWidth = 1280;
  options.screenHeight = 720;
  options.inputFile = script.string();
  engine::HeadlessDisplay display(options);
  ASSERT_TRUE(display.Open());

  bool released = false;
  // Input is polled before the world runs, so a scripted event counts in its own frame. Twelve
  // frames leave room for a tic after the release at frame 8.
  for (int frame = 1; frame <= 12; ++frame) {
    display.PollEvents();
    clock.Advance(engine::TimeSpan::FromSeconds(display.FixedFrameTime()));
    world.Frame(display.FixedFrameTime());
    display.Present(ViewOf(*renderer));
    // The release flag is gathered over all frames, because it need not still be set at the end.
    released = released || mouse->up0;
  }
  EXPECT_EQ(mouse->x, 10);
  EXPECT_EQ(mouse->y, 4);
  // This guards the next check: if no tic had followed the press, both values would be -1 and
  // would compare equal.
  ASSERT_GE(loop->firstTicFrameAfterPress, 5);
  EXPECT_EQ(button.pressedFrame, loop->firstTicFrameAfterPress);
  EXPECT_TRUE(released);
  EXPECT_FALSE(mouse->isDown0);
}

}  // namespace
}  // namespace glyphrun
