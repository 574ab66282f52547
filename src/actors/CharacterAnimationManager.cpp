// The name maps of the active sprites and animations on the object and below it.
#include "actors/CharacterAnimationManager.h"

#include "engine/GameObject.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void CharacterAnimationManager::RefreashDictionaries() {
  myAnimations.clear();
  mySprites.clear();
  for (AsciiAnimation* animation : gameObject().GetComponentsInChildren<AsciiAnimation>()) {
    if (animation->enabled())
      myAnimations.emplace(animation->gameObject().name, engine::Handle<AsciiAnimation>(animation));
  }
  for (AsciiSprite* sprite : gameObject().GetComponentsInChildren<AsciiSprite>()) {
    if (sprite->enabled()) mySprites.emplace(sprite->gameObject().name, engine::Handle<AsciiSprite>(sprite));
  }
}

void CharacterAnimationManager::OnDestroy() {
  myAnimations.clear();
  mySprites.clear();
}

}  // namespace glyphrun
