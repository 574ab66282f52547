// The chain sprite forwards each draw to the current member, pivot applied, flips ignored.
#include "render/sprites/AsciiSpriteChain.h"

#include <cstdint>

namespace glyphrun {

namespace {

// The chain's pivot comes from templates and scripts; the difference wraps rather than overflows.
int Minus(int a, int b) {
  // Unsigned subtraction is modular, so the most negative int minus 1 gives the largest int, where
  // signed overflow would be undefined.
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

// Reads nothing from source and leaves data as it is, even when a source is set.
void AsciiSpriteChain::Load() {
  SetLoaded(true);
}

// Resolves the handle on every draw, so an unset or destroyed member draws nothing. With offsetX
// 10 and pivotX 3 the member gets 7. Nothing here raises the chain's own OnDraw.
void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (AsciiSprite* s = currentSprite.get()) s->Draw(r, Minus(offsetX, pivotX), Minus(offsetY, pivotY));
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) {
  if (AsciiSprite* s = currentSprite.get())
    s->Draw(r, Minus(offsetX, pivotX), Minus(offsetY, pivotY), colorMultiply);
}

// Multiplier and tint pass through unchanged; the chain's own colour fields play no part.
void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                            const engine::Color& tint) {
  if (AsciiSprite* s = currentSprite.get())
    s->Draw(r, Minus(offsetX, pivotX), Minus(offsetY, pivotY), colorMultiply, tint);
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& overrideForeground) {
  if (AsciiSprite* s = currentSprite.get())
    s->Draw(r, Minus(offsetX, pivotX), Minus(offsetY, pivotY), overrideForeground);
}

// Each overload calls the member's matching one, so the member's own overrides still apply.
void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& overrideForeground,
                            const engine::Color& overrideBackground) {
  if (AsciiSprite* s = currentSprite.get()) {
    s->Draw(r, Minus(offsetX, pivotX), Minus(offsetY, pivotY), overrideForeground, overrideBackground);
  }
}

}  // namespace glyphrun
