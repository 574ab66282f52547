// Only a change of the character's column, the camera's column or the sprite moves the pivot.
#include "actors/ParallaxCharacter.h"

#include <cstdint>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {
// Signed overflow is undefined in C++, so the sum is made in unsigned arithmetic, where it wraps.
// WrapSub can therefore undo a WrapAdd exactly, even past the int limits.
int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
int WrapSub(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
}  // namespace

void ParallaxCharacter::ReadFields(const engine::TemplateFields& f) {
  parallaxScaleX = f.Float("parallaxScaleX", parallaxScaleX);
}

void ParallaxCharacter::Awake() {
  myCharacter = engine::Handle<Character>(GetComponent<Character>());
}

void ParallaxCharacter::Update() {
  Level* level = ActorRun::TheLevel();
  Character* character = myCharacter.get();
  if (!level || !character) return;
  const int camX = level->gameCamera().PositionX;
  AsciiSprite* current = character->mySprite.get();
  // lastSprite starts empty, so the first sprite seen gets its offset even when both columns are
  // 0.
  if (character->PositionX == lastX && camX == lastCamX && lastSprite == current) return;
  lastX = character->PositionX;
  lastCamX = camX;
  // The previous offset must come off before the new one goes on: old and current are often the
  // same sprite, and offsets would otherwise pile up in its pivot. A sprite that was swapped out
  // gets its own pivot back here.
  if (AsciiSprite* old = lastSprite.get()) old->pivotX = WrapSub(old->pivotX, lastOffsetX);
  lastSprite = engine::Handle<AsciiSprite>(current);
  if (!current) return;
  // With the camera at 10, the character at 30 and a scale of 0.5, columns is 3 and the offset is
  // floor(1.5) = 1. At 34, columns is -1 and the offset is -1, as the floor goes down rather than
  // toward 0. The 64-bit difference cannot overflow.
  const int64_t columns = static_cast<int64_t>(camX) - character->PositionX + REFERENCE_HALF_WIDTH;
  const int offset = engine::Mathf::FloorToInt(parallaxScaleX * static_cast<float>(columns));
  current->pivotX = WrapAdd(current->pivotX, offset);
  lastOffsetX = offset;
}

}  // namespace glyphrun
