// The particle scenes' buttons, groups, tics and drawing.
#include "services/screens/devtests/ParticleSystemTestScreen.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {
// Shows one particle scene at a time, with the index 0 to 3 tying together a button, an emitter
// group and a State value. Template paths read first are resolved in Awake, and Start picks the
// opening scene before it listens to the buttons. Each frame then turns elapsed time into whole
// tics, and afterwards clears, draws and pushes the grid once, however many tics ran. A scene
// change switches groups on and off but does not touch the particle layer.
const char* const BUTTON_FIELDS[] = {"waterButton", "smokeButton", "rainButton", "fireworksButton"};
const char* const GROUP_FIELDS[] = {"waterEmitters", "smokeEmitters", "rainEmitters", "fireworksEmitters"};
const engine::Color GREY{0.5f, 0.5f, 0.5f, 1};
const engine::Color WHITE{1, 1, 1, 1};
const engine::Color BLACK{0, 0, 0, 1};
}  // namespace

void ParticleSystemTestScreen::ReadFields(const engine::TemplateFields& f) {
  // At zero or below the loop yields no tics, so the scene freezes while drawing goes on.
  loop.timePerTic = f.Float("timePerTic", loop.timePerTic);
  initialState = static_cast<State>(f.Int("initialState", static_cast<int>(initialState)));
  for (size_t i = 0; i < 4; ++i) {
    buttonPaths_[i] = ReadPathField(f, BUTTON_FIELDS[i]);
    groupPaths_[i] = ReadPathField(f, GROUP_FIELDS[i]);
  }
  layerPath_ = ReadPathField(f, "particleLayer");
  mousePath_ = ReadPathField(f, "mouseCursor");
}

void ParticleSystemTestScreen::Awake() {
  for (size_t i = 0; i < 4; ++i) {
    buttons[i] = ResolveChild<DialogButton>(*this, BUTTON_FIELDS[i], buttonPaths_[i]);
    // A group without a path stays null and is passed over when scenes change.
    emitterGroups[i] = groupPaths_[i].empty() ? nullptr : gameObject().Find(groupPaths_[i]);
  }
  particleLayer = ResolveChild<AsciiParticleLayer>(*this, "particleLayer", layerPath_);
  mouseCursor = ResolveChild<AsciiMouse>(*this, "mouseCursor", mousePath_);
  // A renderer assigned beforehand is kept; the world is searched only for an empty handle.
  if (!asciiRenderer) {
    asciiRenderer = engine::Handle<AsciiRenderProcedural>(engine::World::Get().FindObjectOfType<AsciiRenderProcedural>());
  }
}

void ParticleSystemTestScreen::Start() {
  ChangeState(initialState);
  for (size_t i = 0; i < 4; ++i) {
    if (DialogButton* b = buttons[i].get()) {
      b->OnPressed.Subscribe(this, [this, i](DialogButton*) { ChangeState(static_cast<State>(i)); });
    }
  }
}

void ParticleSystemTestScreen::ChangeState(State s) {
  for (size_t i = 0; i < 4; ++i) {
    // With Rain, value 2, only index 2 matches; a number outside 0 to 3 matches nothing and turns
    // off all the groups.
    const bool chosen = static_cast<State>(i) == s;
    if (DialogButton* b = buttons[i].get()) {
      // The chosen scene's button is disabled: white caption, black frame, no input.
      b->SetDisabledState(chosen);
      b->label.color = chosen ? WHITE : GREY;
      b->defaultEdgeColor = chosen ? BLACK : GREY;
    }
    if (emitterGroups[i]) emitterGroups[i]->SetActive(chosen);
  }
  currentState = s;
}

void ParticleSystemTestScreen::Tic() {
  if (AsciiParticleLayer* layer = particleLayer.get()) layer->UpdateTic();
  if (AsciiMouse* mouse = mouseCursor.get()) mouse->UpdateTic();
  for (const engine::Handle<DialogButton>& b : buttons) {
    // The chosen scene's button is disabled and gets no tics, yet DrawScreen still draws it.
    if (b && !b->isDisabledState()) b->UpdateTic();
  }
}

void ParticleSystemTestScreen::UpdateTics(float deltaTime) {
  const int tics = loop.Advance(deltaTime);
  for (int i = 0; i < tics; ++i) Tic();
}

void ParticleSystemTestScreen::Update() {
  UpdateTics(Utils::deltaTime());
  if (AsciiRenderProcedural* r = asciiRenderer.get()) DrawScreen(*r);
}

void ParticleSystemTestScreen::DrawScreen(AsciiRenderProcedural& r) {
  r.Clear();
  AsciiSprite::ClearRenderFrameHistory();
  // Drawing order matters: particles go over the buttons, and the mouse cursor over both.
  for (const engine::Handle<DialogButton>& b : buttons) {
    if (b) b->Draw(r, 0, 0);
  }
  if (AsciiParticleLayer* layer = particleLayer.get()) layer->Draw(r, 0, 0);
  if (AsciiMouse* mouse = mouseCursor.get()) mouse->Draw(r, 0, 0);
  // Comes after all the drawing, so the flash inverts the finished picture.
  if (currentState == State::Rain && engine::Input::GetMouseButton(0)) {
    for (int y = 0; y < r.height; ++y) {
      for (int x = 0; x < r.width; ++x) {
        AsciiCellProcedural* cell = r.GetCell(x, y);
        if (!cell) continue;
        const engine::Color fg = cell->foregroundColor, bg = cell->backgroundColor;
        // Alpha is flipped with the colour: an opaque white (1, 1, 1, 1) becomes (0, 0, 0, 0).
        cell->foregroundColor = engine::Color(1 - fg.r, 1 - fg.g, 1 - fg.b, 1 - fg.a);
        cell->backgroundColor = engine::Color(1 - bg.r, 1 - bg.g, 1 - bg.b, 1 - bg.a);
      }
    }
  }
  r.Push();
}

}  // namespace glyphrun
