// Grid camera fitting.
#include "render/grid/AsciiCamera.h"

#include <cmath>

#include "engine/Screen.h"
#include "engine/TemplateFields.h"
#include "engine/frontend/Camera.h"

namespace glyphrun {

namespace {
// Fits the camera to the screen size, doing the work only when the size or multiplier has changed.
// Frac supplies the shift: at multiplier 0.5 a width of 801 gives 400.5 and so 0.5, while 800
// gives 0.
float Frac(float v) {
  return v - std::floor(v);
}
}  // namespace

void AsciiCamera::ReadFields(const engine::TemplateFields& fields) {
  orthogonalMultiplier = fields.Float("orthogonalMultiplier", orthogonalMultiplier);
}

void AsciiCamera::Update() {
  const int w = engine::Screen::width();
  const int h = engine::Screen::height();
  if (w == lastWidth_ && h == lastHeight_ && orthogonalMultiplier == lastMultiplier_) return;
  lastWidth_ = w;
  lastHeight_ = h;
  lastMultiplier_ = orthogonalMultiplier;
  auto* camera = gameObject().GetComponent<engine::Camera>();
  if (!camera) return;
  // A height of 1080 gives 540 at the default multiplier, half the view's height.
  camera->orthographicSize = orthogonalMultiplier * static_cast<float>(h);
  auto& p = transform().localPosition;
  p = engine::Vector3(Frac(orthogonalMultiplier * static_cast<float>(w)),
                      Frac(orthogonalMultiplier * static_cast<float>(h)), p.z);
}

}  // namespace glyphrun
