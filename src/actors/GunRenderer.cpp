// Choosing the gun's page by level and drawing the stored gun.
#include "actors/GunRenderer.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

// Shows a gun by its level, with child sprites found by path. The paths read here become handles
// in Start, on the first frame, and Draw then works from those handles alone. Draw sets this
// sprite's page but paints only the stored gun.
void GunRenderer::ReadFields(const engine::TemplateFields& fields) {
  AsciiSprite::ReadFields(fields);
  verticalPath_ = engine::Utf16ToUtf8(fields.String("verticalSprite"));
  back180Path_ = engine::Utf16ToUtf8(fields.String("back180Sprite"));
  meleeSwingPath_ = engine::Utf16ToUtf8(fields.String("meleeSwingVfx"));
  storePath_ = engine::Utf16ToUtf8(fields.String("storeSprite"));
}

void GunRenderer::Start() {
  AsciiSprite::Start();
  Load();
  const auto resolve = [this](engine::Handle<AsciiSprite>& slot, const std::string& path) {
    // A path left out of the template is no error, and a slot filled beforehand keeps its sprite.
    if (path.empty() || slot) return;
    engine::GameObject* child = gameObject().Find(path);
    slot = engine::Handle<AsciiSprite>(child ? child->GetComponent<AsciiSprite>() : nullptr);
    if (!slot) Utils::LogError("GunRenderer '" + name() + "' finds no sprite at \"" + path + "\"");
  };
  resolve(verticalSprite, verticalPath_);
  resolve(back180Sprite, back180Path_);
  resolve(meleeSwingVfx, meleeSwingPath_);
  resolve(storeSprite, storePath_);
  for (auto* slot : {&verticalSprite, &back180Sprite, &meleeSwingVfx, &storeSprite})
    if (AsciiSprite* s = slot->get()) s->Load();
}

void GunRenderer::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int level, Hero::State animationState) {
  if (level < 1) return;
  // Levels count from 1 and pages from 0: with 3 pages, level 2 shows page 1 and level 7 stays on
  // page 2. Without pages this gives -1, which the next line turns away.
  const int page = std::min(level, FrameCount()) - 1;
  if (page < 0) return;
  SetFrameIndex(page);
  if (animationState != Hero::State::Store) return;
  if (AsciiSprite* store = storeSprite.get()) {
    store->SetFrameIndex(page);
    store->Draw(r, offsetX, offsetY);
  }
}

}  // namespace glyphrun
