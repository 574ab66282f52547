// The running hero, level and sounds, through the state machine's singleton.
#include "actors/ActorRun.h"

#include "actors/Hero.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "render/audio/SfxController.h"

namespace glyphrun::ActorRun {

Hero* TheHero() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->hero.get() : nullptr;
}

Level* TheLevel() {
  GameStates* gs = GameStates::Singleton();
  return gs ? gs->level.get() : nullptr;
}

void PlaySfx(std::u16string_view sfxId) {
  if (sfxId.empty()) return;
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(sfxId);
}

std::u16string ObjectText(const engine::Component& component) {
  try {
    return engine::Utf8ToUtf16(component.gameObject().name + " (" + component.TypeName() + ")");
  } catch (const engine::NullReferenceError&) {
    return u"(" + engine::Utf8ToUtf16(component.TypeName()) + u")";
  }
}

}  // namespace glyphrun::ActorRun
