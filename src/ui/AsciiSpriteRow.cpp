// The sprite row and its lazy load.
#include "ui/AsciiSpriteRow.h"

#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Shows whatever sprite its handle points to, which lets a spinner stand in until a load ends.
// Awake, LazyLoad and the load's callback all go through SetSprite, so the row's size follows the
// sprite. pendingPath_ holds the newest request and tells a late callback whether it still counts.
void AsciiSpriteRow::Awake() {
  for (int i = 0; i < transform().childCount(); ++i) {
    if (AsciiSprite* s = transform().GetChild(i).gameObject().GetComponentInChildren<AsciiSprite>(true)) {
      SetSprite(s);
      return;
    }
  }
}

void AsciiSpriteRow::SetSprite(AsciiSprite* value) {
  sprite_ = engine::Handle<AsciiSprite>(value);
  // A null sprite empties the handle but keeps the last width and height.
  if (!value) return;
  value->Load();
  Width = value->width;
  Height = value->height;
}

void AsciiSpriteRow::LazyLoad(std::string_view spritePath) {
  // Stored before the preload starts, since the callback compares its own copy with it.
  pendingPath_ = std::string(spritePath);
  if (!Utils::IsAsyncPrefabLoaded(spritePath)) {
    const GameStates* states = GameStates::Singleton();
    if (states && states->loadingSpinner) SetSprite(states->loadingSpinner.get());
  }
  // The callback holds a handle, not a bare pointer, because the row may be gone when the load
  // ends.
  const engine::Handle<AsciiSpriteRow> self(this);
  Utils::PreloadAsyncPrefab(spritePath, [self, path = pendingPath_](const engine::Template* t) {
    AsciiSpriteRow* row = self.get();
    // A later request for another sprite wins over this one.
    if (!row || !t || row->pendingPath_ != path) return;
    engine::GameObject* object = engine::Templates::Instantiate(*t, &row->transform());
    AsciiSprite* loaded = object ? object->GetComponentInChildren<AsciiSprite>(true) : nullptr;
    if (loaded) {
      row->SetSprite(loaded);
    } else if (object) {
      // An object without a sprite would otherwise stay behind as a child of the row.
      engine::World::Get().Destroy(object);
    }
  });
}

void AsciiSpriteRow::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (AsciiSprite* s = sprite_.get()) s->Draw(r, offsetX + PositionX, offsetY + PositionY);
}

}  // namespace glyphrun
