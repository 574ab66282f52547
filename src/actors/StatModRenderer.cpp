// The modifier's sprite, drawn at the holder's head pivot.
#include "actors/StatModRenderer.h"

#include "actors/Character.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Keeps a handle to the sprite on its own object and draws it at the caller's offset plus the
// holder's head pivot. With no sprite or no holder, Draw does nothing.
void StatModRenderer::Awake() {
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  if (AsciiSprite* sprite = mySprite.get()) sprite->Load();
}

void StatModRenderer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, const Character* character) {
  AsciiSprite* sprite = mySprite.get();
  if (!sprite || !character) return;
  sprite->Draw(r, offsetX + character->headPivotX, offsetY + character->headPivotY);
}

}  // namespace glyphrun
