// The animation-time flash: registered with the drawing renderer, counted down in frame time.
#include "render/sprites/AnimationTimeFlashScreen.h"

#include "engine/TemplateFields.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/ScreenFlash.h"

namespace glyphrun {

void AnimationTimeFlashScreen::ReadFields(const engine::TemplateFields& f) {
  AAnimationTimeEffect::ReadFields(f);
  effectDuration = f.Float("effectDuration", effectDuration);
}

void AnimationTimeFlashScreen::ExecuteEffect(AsciiAnimation& /*animation*/, AsciiSprite& /*sprite*/,
                                             AsciiRenderProcedural& r) {
  if (!AdditionalSettings::isScreenFlash()) return;
  // A renderer keeps plain pointers to its effects: leave the old one before joining another.
  if (AsciiRenderProcedural* old = lastRenderer.get(); old && old != &r) old->RemovePostEffect(this);
  lastRenderer = engine::Handle<AsciiRenderProcedural>(&r);
  r.AddPostEffect(this);
  timeRemaining = effectDuration;
}

void AnimationTimeFlashScreen::LateUpdate() {
  AsciiRenderProcedural* r = lastRenderer.get();
  if (!r || !(timeRemaining > 0)) return;
  timeRemaining -= Utils::deltaTime();
  if (timeRemaining <= 0) r->RemovePostEffect(this);
}

void AnimationTimeFlashScreen::OnDestroy() {
  AAnimationTimeEffect::OnDestroy();
  if (AsciiRenderProcedural* r = lastRenderer.get()) r->RemovePostEffect(this);
}

void AnimationTimeFlashScreen::ApplyPostEffect(AsciiRenderProcedural& r) {
  // Destroyed this frame: the flash ends now, though the renderer lets go only at OnDestroy.
  if (!handle()) return;
  FlashGrid(r);
}

}  // namespace glyphrun
