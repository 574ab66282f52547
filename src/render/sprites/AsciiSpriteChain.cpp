// The chain sprite forwards each draw to the current member, pivot applied, flips ignored.
#include "render/sprites/AsciiSpriteChain.h"

namespace glyphrun {

void AsciiSpriteChain::Load() {
  SetLoaded(true);
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (AsciiSprite* s = currentSprite.get()) s->Draw(r, offsetX - pivotX, offsetY - pivotY);
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply) {
  if (AsciiSprite* s = currentSprite.get()) s->Draw(r, offsetX - pivotX, offsetY - pivotY, colorMultiply);
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, float colorMultiply,
                            const engine::Color& tint) {
  if (AsciiSprite* s = currentSprite.get())
    s->Draw(r, offsetX - pivotX, offsetY - pivotY, colorMultiply, tint);
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& overrideForeground) {
  if (AsciiSprite* s = currentSprite.get())
    s->Draw(r, offsetX - pivotX, offsetY - pivotY, overrideForeground);
}

void AsciiSpriteChain::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY,
                            const engine::Color& overrideForeground,
                            const engine::Color& overrideBackground) {
  if (AsciiSprite* s = currentSprite.get()) {
    s->Draw(r, offsetX - pivotX, offsetY - pivotY, overrideForeground, overrideBackground);
  }
}

}  // namespace glyphrun
