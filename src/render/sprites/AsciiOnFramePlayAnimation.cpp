// Starting an animation from a frame effect.
#include "render/sprites/AsciiOnFramePlayAnimation.h"

#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

// Keeps the template's path as text until Awake, when it is resolved against the owning game
// object into the handle that ExecuteEffect plays.
void AsciiOnFramePlayAnimation::ReadFields(const engine::TemplateFields& f) {
  ASpriteFrameEffect::ReadFields(f);
  animationPath_ = engine::Utf16ToUtf8(f.String("AsciiAnimation"));
}

void AsciiOnFramePlayAnimation::Awake() {
  ASpriteFrameEffect::Awake();
  // A handle already set by code wins over the path, and an empty path is accepted without an
  // error.
  if (AsciiAnimation || animationPath_.empty()) return;
  engine::GameObject* target = gameObject().Find(animationPath_);
  if (auto* animation = target ? target->GetComponent<glyphrun::AsciiAnimation>() : nullptr) {
    AsciiAnimation = engine::Handle<glyphrun::AsciiAnimation>(animation);
  } else {
    Utils::LogError("'" + name() + "' finds no animation at \"" + animationPath_ + "\"");
  }
}

void AsciiOnFramePlayAnimation::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& /*r*/) {
  // The handle may be null, after a failed lookup for instance; the frame then starts nothing.
  if (glyphrun::AsciiAnimation* animation = AsciiAnimation.get()) animation->Play();
}

}  // namespace glyphrun
