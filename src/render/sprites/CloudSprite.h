// A tiling sprite that scrolls itself sideways, by frame time or in step with its frames.
#pragma once

#include "render/sprites/TilingAsciiSprite.h"

namespace glyphrun {

class CloudSprite : public TilingAsciiSprite {
 public:
  using TilingAsciiSprite::Draw;

  // Columns per second.
  float speedX = 1;
  // Scroll one column per frame step instead of by time.
  bool moveWithFrameIndex = false;
  // The exact scroll position; scrollX is it rounded, halves to even.
  float fScrollX = 0;
  int lastFrameIndex = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Starts at a random column of its area.
  void Start() override;
  void Update() override;
  void Draw(AsciiRenderProcedural& r, int x, int y) override;
};

}  // namespace glyphrun
