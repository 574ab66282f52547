// A looping sound that follows a character in stereo: placed by the character's column
// relative to the hero's while the character is on screen, and out of hearing otherwise.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class AsciiRenderProcedural;
class AsciiSprite;
class Character;
class Sfx;

class Character3DLoopSfx : public engine::Component {
 public:
  // Where a loop that must not be heard is put.
  static constexpr float OUT_OF_HEARING = 9999;

  std::u16string sfxId;
  float distanceCoeficient = 1;
  bool playOffScreen = false;
  engine::Handle<Character> myCharacter;
  engine::Handle<AsciiSprite> mySprite;
  engine::Handle<Sfx> sfxLoop;
  engine::Handle<engine::GameObject> sfxTransform;
  bool drewLastFrame = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopLoop();
  void HandleDraw(AsciiRenderProcedural& r);

  bool characterDied_ = false;  // a dead character's loop does not start again
  engine::Subscription deathSubscription_;
  engine::Subscription drawSubscription_;
};

}  // namespace glyphrun
