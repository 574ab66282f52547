// The start screen until the game's own loop runs: the glyph chart (glyph i + 16j at
// column i, row j) and the palette, redrawn every frame; Escape quits. It also runs the
// pointer as the main loop will: ticked 30 times a second of frame time, drawn each frame,
// with the cell under it written below the chart.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiMouse;
class AsciiRenderProcedural;

class GlyphChart : public engine::Component {
 public:
  AsciiRenderProcedural* renderer = nullptr;
  engine::Handle<AsciiMouse> mouse;

  void Awake() override;
  void Update() override;
  // After every Update, so the pointer has caught this frame's input before the tics.
  void LateUpdate() override;
  static void Draw(AsciiRenderProcedural& r);

 private:
  float accumulatedTicTime_ = 0;
};

}  // namespace glyphrun
