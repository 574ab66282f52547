// The sprite-frame flash: as the animation-time one, and it leaves the renderer when disabled.
#include "render/sprites/SpriteFrameFlashScreen.h"

#include "engine/TemplateFields.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/ScreenFlash.h"

namespace glyphrun {

void SpriteFrameFlashScreen::ReadFields(const engine::TemplateFields& f) {
  ASpriteFrameEffect::ReadFields(f);
  effectDuration = f.Float("effectDuration", effectDuration);
}

void SpriteFrameFlashScreen::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& r) {
  // The draw event reaches a disabled component too.
  if (!AdditionalSettings::isScreenFlash() || !enabled()) return;
  if (AsciiRenderProcedural* old = lastRenderer.get(); old && old != &r) old->RemovePostEffect(this);
  lastRenderer = engine::Handle<AsciiRenderProcedural>(&r);
  r.AddPostEffect(this);
  timeRemaining = effectDuration;
}

void SpriteFrameFlashScreen::LateUpdate() {
  AsciiRenderProcedural* r = lastRenderer.get();
  if (!r || !(timeRemaining > 0)) return;
  timeRemaining -= Utils::deltaTime();
  if (timeRemaining <= 0) r->RemovePostEffect(this);
}

void SpriteFrameFlashScreen::RemoveEffect() {
  if (AsciiRenderProcedural* r = lastRenderer.get()) r->RemovePostEffect(this);
}

void SpriteFrameFlashScreen::OnDisable() {
  RemoveEffect();
}

void SpriteFrameFlashScreen::OnDestroy() {
  ASpriteFrameEffect::OnDestroy();
  RemoveEffect();
}

void SpriteFrameFlashScreen::ApplyPostEffect(AsciiRenderProcedural& r) {
  // Destroyed this frame: the flash ends now, though the renderer lets go only at OnDestroy.
  if (!handle()) return;
  FlashGrid(r);
}

}  // namespace glyphrun
