// The sheen's clock and its band.
#include "ui/ButtonSheen.h"

#include <algorithm>
#include <cmath>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"

namespace glyphrun {

// Brightens the background colours already in the grid, so it has to be drawn after the button's
// body. Play restarts the clock, Update runs it until it passes sheenDuration, and Draw works out
// the band from the elapsed time alone.
void ButtonSheen::ReadFields(const engine::TemplateFields& f) {
  sheenDuration = f.Float("sheenDuration", sheenDuration);
}

void ButtonSheen::Awake() {
  myButton = engine::Handle<DialogButton>(GetComponent<DialogButton>());
}

void ButtonSheen::Play() {
  sheenElapsedTime = 0;
  isPlaying = true;
}

void ButtonSheen::Update() {
  if (!isPlaying) return;
  sheenElapsedTime += Utils::deltaTime();
  if (sheenElapsedTime > sheenDuration) isPlaying = false;
}

void ButtonSheen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) const {
  const DialogButton* button = myButton.get();
  if (!isPlaying || !isActiveAndEnabled() || !button || button->Width <= 0) return;
  const float t = sheenElapsedTime;
  const auto w = static_cast<float>(button->Width);
  const auto h = static_cast<float>(button->Height);
  for (int c = 0; c < button->Width && offsetX + c < r.width; ++c) {
    // The first and last rows are left out, so a button under three rows high gets no band.
    for (int row = 1; row <= button->Height - 2 && offsetY + row < r.height; ++row) {
      AsciiCellProcedural* cell = r.GetCell(offsetX + c, offsetY + row);
      if (!cell) continue;
      // The high power narrows the crest, and being odd it keeps negative values negative. The
      // crest runs from right to left, with lower rows later; at 1.5 seconds the angle is still
      // short of a second crest.
      float s = std::pow(std::sin(3 * t + static_cast<float>(c) / w - static_cast<float>(row) / h), 15.0f);
      s = 1.2f * s;
      if (std::isnan(s)) s = 0;
      const float k = std::clamp(s, 0.0f, 1.0f);
      const engine::Color b = cell->backgroundColor;
      const float lift = 1 + s;
      // Each channel, alpha included, goes 80% of the way from its lifted value to 1, so 0 becomes
      // 0.8.
      const engine::Color lit{b.r * lift + (1 - b.r * lift) * 0.8f, b.g * lift + (1 - b.g * lift) * 0.8f,
                              b.b * lift + (1 - b.b * lift) * 0.8f, b.a * lift + (1 - b.a * lift) * 0.8f};
      // Where the wave is 0 or less, k is 0 and the cell keeps its colour.
      cell->backgroundColor = engine::Color::LerpUnclamped(b, lit, k);
    }
  }
}

}  // namespace glyphrun
