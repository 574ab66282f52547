// The background fade of a panel.
#include "ui/FadeFromColorNineSlice.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "game/GameStates.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/SpriteFields.h"
#include "ui/DialogNineSlice.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Moves currentAlpha toward targetAlpha each frame and has Apply write the blended colour into the
// panel's bgColor, which the panel reads when it next draws its frame.
void FadeFromColorNineSlice::ReadFields(const engine::TemplateFields& f) {
  fadeSpeed = f.Float("fadeSpeed", fadeSpeed);
  opacity = f.Float("opacity", opacity);
  ReadColorField(f, "opaqueColor", opaqueColor);
}

void FadeFromColorNineSlice::Awake() {
  myNineSlice = engine::Handle<DialogNineSlice>(GetComponent<DialogNineSlice>());
}

void FadeFromColorNineSlice::SetToOpaque() {
  targetAlpha = currentAlpha = 1;
  Apply();
}

void FadeFromColorNineSlice::SetToNormal() {
  targetAlpha = currentAlpha = 0;
  Apply();
}

void FadeFromColorNineSlice::Update() {
  // A settled fade writes nothing, so a bgColor set elsewhere stays until the next change.
  if (currentAlpha == targetAlpha) return;
  const float step = engine::Time::deltaTime() * fadeSpeed;
  if (currentAlpha < targetAlpha) {
    // The limit stops a long frame from overshooting the target.
    currentAlpha = std::min(currentAlpha + step, targetAlpha);
  } else {
    currentAlpha = std::max(currentAlpha - step, targetAlpha);
  }
  Apply();
}

void FadeFromColorNineSlice::Apply() {
  DialogNineSlice* panel = myNineSlice.get();
  if (!panel) return;
  const AsciiRenderProcedural* grid = MainGrid(panel->asciiRenderer.get());
  // Before the panel has a grid to ask, opaque black serves as the normal background.
  const engine::Color d = grid ? grid->defaultBackgroundColor : engine::Color{0, 0, 0, 1};
  // Opacity caps the blend: at alpha 1 and opacity 0.5 the background stops halfway.
  const float t = std::clamp(currentAlpha * opacity, 0.0f, 1.0f);
  panel->edgeSymbols.bgColor = engine::Color::LerpUnclamped(d, opaqueColor, t);
}

}  // namespace glyphrun
