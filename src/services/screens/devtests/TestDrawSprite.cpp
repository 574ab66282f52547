// The sprite test's reloads, base point and drawing.
#include "services/screens/devtests/TestDrawSprite.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"
#include "ui/UiFields.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {

// Redraws a list of sprites directly into the grid in LateUpdate, followed by the particle layer
// and the gameplay messages. Awake turns the stored template paths into handles, so ReadFields
// must have run first. Sprites are drawn once per frame, while the particle layer moves in fixed
// tics.
void TestDrawSprite::ReadFields(const engine::TemplateFields& f) {
  offsetMode = static_cast<OffsetMode>(f.Int("offsetMode", static_cast<int>(offsetMode)));
  offsetX = f.Int("offsetX", offsetX);
  offsetY = f.Int("offsetY", offsetY);
  reloadSprites = f.Bool("reloadSprites", reloadSprites);
  loop.timePerTic = f.Float("timePerTic", loop.timePerTic);
  spritePaths_.clear();
  for (const std::u16string& path : f.Array("spritesToDraw")) spritePaths_.push_back(engine::Utf16ToUtf8(path));
}

void TestDrawSprite::Awake() {
  spritesToDraw.clear();
  // An unresolved path still takes a slot, whose empty handle is skipped when drawing.
  for (const std::string& path : spritePaths_) spritesToDraw.push_back(ResolveChild<AsciiSprite>(*this, "spritesToDraw", path));
}

void TestDrawSprite::LateUpdate() {
  if (AsciiRenderProcedural* r = engine::World::Get().FindObjectOfType<AsciiRenderProcedural>()) {
    DrawSprites(*r, Utils::deltaTime());
  }
}

void TestDrawSprite::DrawSprites(AsciiRenderProcedural& r, float deltaTime) {
  r.Clear();
  AsciiSprite::ClearRenderFrameHistory();
  // On an 80-wide grid Center gives 40, so an offsetX of -5 draws at column 35; TopLeft uses the
  // offset alone.
  const int baseX = offsetMode == OffsetMode::Center ? r.width / 2 : 0;
  const int baseY = offsetMode == OffsetMode::Center ? r.height / 2 : 0;
  for (const engine::Handle<AsciiSprite>& handle : spritesToDraw) {
    AsciiSprite* sprite = handle.get();
    if (!sprite) continue;
    if (reloadSprites) sprite->Reload();
    if (!sprite->gameObject().activeSelf()) sprite->gameObject().SetActive(true);
    sprite->Draw(r, baseX + offsetX, baseY + offsetY);
  }
  // Lowered after the loop so that one request reaches every sprite in the list.
  reloadSprites = false;
  if (AsciiParticleLayer* layer = engine::World::Get().FindObjectOfType<AsciiParticleLayer>()) {
    // The clock advances only while a layer exists, so no backlog of tics builds up without one.
    const int tics = loop.Advance(deltaTime);
    for (int i = 0; i < tics; ++i) layer->UpdateTic();
    layer->Draw(r, 0, 0);
  }
  GameplayActionMessages::Update();
  GameplayActionMessages::Draw(r);
  r.Push();
}

}  // namespace glyphrun
