// The worm's frame-driven steps, checked once a frame.
#include "actors/WormTravelComponent.h"

#include "actors/ActorRun.h"
#include "actors/Decoration.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void WormTravelComponent::ReadFields(const engine::TemplateFields& fields) {
  awakeDistance = fields.Int("awakeDistance", awakeDistance);
}

void WormTravelComponent::Awake() {
  myDecoration = engine::Handle<Decoration>(GetComponent<Decoration>());
  myEnemy = engine::Handle<Enemy>(GetComponent<Enemy>());
  // On an object with both components the decoration becomes the character moved, while Update
  // still goes by the foe's state.
  if (Decoration* d = myDecoration.get()) {
    myCharacter = engine::Handle<Character>(d);
  } else if (Enemy* e = myEnemy.get()) {
    myCharacter = engine::Handle<Character>(e);
  }
}

void WormTravelComponent::Update() {
  Character* worm = myCharacter.get();
  if (!worm) return;
  if (const Enemy* foe = myEnemy.get()) {
    if (foe->CurrentState() != Enemy::State::Engaging) return;
  } else if (!awake) {
    const Hero* hero = ActorRun::TheHero();
    // The distance is signed, so a hero to the worm's right wakes it too. With the default 70, a
    // worm at 200 wakes once the hero reaches 130. It stays awake from then on and crawls from the
    // next update.
    if (hero && static_cast<int64_t>(worm->PositionX) - hero->PositionX <= awakeDistance) awake = true;
    return;
  }
  const AsciiSprite* sprite = worm->mySprite.get();
  if (!sprite) return;
  const int32_t frame = sprite->GetFrameIndex();
  // A picture frame can last several updates; only its first one counts, so each step frame moves
  // the worm one column.
  if (frame == lastFrame) return;
  lastFrame = frame;
  if (IsStepFrame(frame)) worm->PositionX = RunMath::Sub(worm->PositionX, 1);
}

}  // namespace glyphrun
