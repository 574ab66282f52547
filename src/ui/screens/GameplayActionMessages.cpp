// The action message's count-down, wrapping and drawing.
#include "ui/screens/GameplayActionMessages.h"

#include <vector>

#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/GridText.h"

namespace glyphrun {

void GameplayActionMessages::Update() {
  if (remainingTime > 0) remainingTime -= Utils::deltaTime();
}

// Top left, wrapped to the grid's width; while the window is resized it re-wraps at most once
// every 10 draws.
void GameplayActionMessages::Draw(AsciiRenderProcedural& r) {
  lastRendererWidth = r.width;
  --resizeCooldown;
  if (remainingTime <= 0 || lastMessage.empty()) return;
  if (wrapWidth != r.width && resizeCooldown < 1) {
    resizeCooldown = 10;
    wrapWidth = r.width;
    lines = Utils::BreakIntoLines(lastMessage, wrapWidth > 0 ? wrapWidth : 1);
  }
  for (size_t i = 0; i < lines.size() && i < MAX_LINES; ++i) {
    GridText::Write(r, 0, static_cast<int>(i), lines[i], lastColor);
  }
}

}  // namespace glyphrun
