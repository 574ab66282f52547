// The intro's states, typing, skips and fades.
#include "content/screens/VavorIzazIntro.h"

#include <algorithm>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/input/AsciiMouse.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Plays the intro by counting tics within a state: fade in, typed dialog, fade out, done.
// ResetIntro starts it, UpdateTic moves the count and ends the fades, and Skip, reached from keys
// in Update or the mouse in UpdateTic, drives the dialog. Draw works out the letters to show from
// stateElapsedTics, so moving that count is all it takes to hurry a pair. ApplyPostEffect takes
// its brightness from the same count, and SetState registers it for the fades alone.
VavorIzazIntro::VavorIzazIntro() {
  // Draw works out the left edge of each line itself, so the strings must not shift it again.
  lineTop.alignment = AsciiString::Alignment::Left;
  lineBottom.alignment = AsciiString::Alignment::Left;
}

// OnDestroy may have done this already; registered_ makes the second call do nothing. The grid
// must not keep a pointer to a dead effect.
VavorIzazIntro::~VavorIzazIntro() {
  UnregisterPostEffect();
}

void VavorIzazIntro::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  figurePath_ = ReadPathField(f, "vavorIzazAnm");
}

void VavorIzazIntro::Awake() {
  AsciiObject::Awake();
  if (!vavorIzazAnm) vavorIzazAnm = ResolveChild<AsciiSprite>(*this, "vavorIzazAnm", figurePath_);
}

void VavorIzazIntro::OnDestroy() {
  UnregisterPostEffect();
  AsciiObject::OnDestroy();
}

void VavorIzazIntro::ResetIntro() {
  currentPairIndex = 0;
  lineTop.Clear();
  lineBottom.Clear();
  SetState(State::FadeIn);
}

void VavorIzazIntro::SetState(State s) {
  currentState = s;
  stateElapsedTics = 0;
  if (s == State::FadeIn || s == State::FadeOut) {
    RegisterPostEffect();
  } else {
    UnregisterPostEffect();
  }
}

void VavorIzazIntro::Update() {
  if (currentState == State::Dialog && (engine::Input::GetKeyDown(engine::KeyCode::Space) ||
                                        engine::Input::GetKeyDown(engine::KeyCode::Return) ||
                                        engine::Input::GetKeyDown(engine::KeyCode::KeypadEnter))) {
    Skip();
  }
  // The state is read again after Skip: a key that has just begun the fade out cannot have it
  // restarted by Escape in the same frame.
  if ((currentState == State::FadeIn || currentState == State::Dialog) &&
      engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
    SetState(State::FadeOut);
  }
}

void VavorIzazIntro::UpdateTic() {
  if (currentState == State::Done) return;
  ++stateElapsedTics;
  switch (currentState) {
    case State::FadeIn:
      if (stateElapsedTics >= FADE_TICS) SetState(State::Dialog);
      break;
    case State::FadeOut:
      if (stateElapsedTics >= FADE_TICS) SetState(State::Done);
      break;
    case State::Dialog:
      if (const AsciiMouse* mouse = AsciiMouse::singleton; mouse && mouse->down0) Skip();
      break;
    case State::Done:
      break;
  }
}

std::u16string VavorIzazIntro::Line(int32_t pair, int32_t which) const {
  const auto i = static_cast<size_t>(pair * 2 + which);
  return i < dialogs.size() ? Te::xt(dialogs[i]) : std::u16string();
}

int32_t VavorIzazIntro::RevealLength() const {
  return static_cast<int32_t>(Line(currentPairIndex, 0).size()) + SECOND_LINE_DELAY_TICS +
         static_cast<int32_t>(Line(currentPairIndex, 1).size());
}

void VavorIzazIntro::Skip() {
  const int32_t length = RevealLength();
  // With lines of 10 and 8 letters the length is 48: a skip at tic 20 jumps to 48 and shows both
  // lines whole, and the next one advances.
  if (stateElapsedTics >= length) {
    AdvancePair();
  } else {
    stateElapsedTics = length;
  }
}

void VavorIzazIntro::AdvancePair() {
  // Eight entries make four pairs, so advancing from index 3 fades out and leaves the index on the
  // last pair.
  constexpr int32_t pairs = static_cast<int32_t>(dialogs.size() / 2);
  if (currentPairIndex + 1 >= pairs) {
    SetState(State::FadeOut);
    return;
  }
  stateElapsedTics = 0;
  ++currentPairIndex;
  lineTop.Clear();
  lineBottom.Clear();
}

void VavorIzazIntro::Draw(AsciiRenderProcedural& r) {
  if (!fallbackGrid_) fallbackGrid_ = engine::Handle<AsciiRenderProcedural>(&r);
  const int w = r.width, h = r.height;
  if (AsciiSprite* figure = vavorIzazAnm.get()) figure->Draw(r, w / 2, h / 2 - 1);
  if (currentState != State::Dialog) return;
  const std::u16string top = Line(currentPairIndex, 0);
  const std::u16string bottom = Line(currentPairIndex, 1);
  const auto topLength = static_cast<int32_t>(top.size());
  const auto bottomLength = static_cast<int32_t>(bottom.size());
  const int32_t t = stateElapsedTics;
  const int32_t topShown = std::min(t, topLength);
  // With a top line of 10 letters the bottom one starts after tic 40: tic 25 gives 0 and tic 45
  // gives 5.
  const int32_t bottomShown = std::clamp(t - (topLength + SECOND_LINE_DELAY_TICS), 0, bottomLength);
  // Placed by their full lengths, so the text stays put while it is typed.
  if (topShown > 0) {
    lineTop.SetValue(std::u16string_view(top).substr(0, static_cast<size_t>(topShown)));
    lineTop.Draw(r, w / 2 - topLength / 2, h - 4);
  } else {
    lineTop.Clear();
  }
  if (bottomShown > 0) {
    lineBottom.SetValue(std::u16string_view(bottom).substr(0, static_cast<size_t>(bottomShown)));
    lineBottom.Draw(r, w / 2 - bottomLength / 2, h - 3);
  } else {
    lineBottom.Clear();
  }
}

void VavorIzazIntro::ApplyPostEffect(AsciiRenderProcedural& r) {
  const float t = static_cast<float>(stateElapsedTics);
  float f;
  if (currentState == State::FadeIn) {
    f = std::clamp(t / FADE_TICS, 0.0f, 1.0f);
  } else if (currentState == State::FadeOut) {
    f = 1.0f - std::min(t / FADE_TICS, 1.0f);
  } else {
    return;
  }
  const auto fade = [f](engine::Color c) {
    // Alpha moves toward 1 as the colour moves toward black, so at f = 0 the cell is opaque black.
    // At f = 0.25 an alpha of 0.2 becomes 0.8.
    return engine::Color{c.r * f, c.g * f, c.b * f, 1.0f + (c.a - 1.0f) * f};
  };
  for (int y = 0; y < r.height; ++y) {
    for (int x = 0; x < r.width; ++x) {
      if (AsciiCellProcedural* cell = r.GetCell(x, y, true)) {
        cell->SetForeground(fade(cell->GetForeground()));
        cell->SetBackground(fade(cell->GetBackground()));
      }
    }
  }
}

void VavorIzazIntro::RegisterPostEffect() {
  if (registered_) return;
  AsciiRenderProcedural* grid = MainGrid(fallbackGrid_.get());
  // Without a grid registered_ stays false, so the next fade state tries again.
  if (!grid) return;
  grid->AddPostEffect(this);
  registeredOn_ = engine::Handle<AsciiRenderProcedural>(grid);
  registered_ = true;
}

void VavorIzazIntro::UnregisterPostEffect() {
  if (!registered_) return;
  // Taken off the grid it was added to, which need not be the one MainGrid would give now.
  if (AsciiRenderProcedural* grid = registeredOn_.get()) grid->RemovePostEffect(this);
  registeredOn_ = {};
  registered_ = false;
}

}  // namespace glyphrun
