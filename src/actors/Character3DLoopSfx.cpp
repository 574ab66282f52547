// The loop starts once its sound is ready and no load is pending; each frame it is moved to
// the character's column relative to the hero's (scaled), or far away while the character
// was not drawn on screen in the last frame.
#include "actors/Character3DLoopSfx.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/LoadingAccountant.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Polls for the preloaded sound in Update, starts it, and then steers it each frame through the x
// of the loop object's transform. Awake subscribes to the character's death and draw events, and
// the draw handler leaves a visibility flag that Update reads when it picks the position. sfxLoop
// and sfxTransform refer to the same playing sound, and StopLoop ends it both on death and on
// destruction.
void Character3DLoopSfx::ReadFields(const engine::TemplateFields& fields) {
  sfxId = fields.String("sfxId");
  distanceCoeficient = fields.Float("distanceCoeficient", 1);
  playOffScreen = fields.Bool("playOffScreen", false);
}

void Character3DLoopSfx::Awake() {
  if (SfxController* c = SfxController::singleton()) c->Preload(sfxId);
  myCharacter = engine::Handle<Character>(GetComponent<Character>());
  mySprite = engine::Handle<AsciiSprite>(GetComponent<AsciiSprite>());
  deathSubscription_ =
      Character::OnCharacterDied.Subscribe(this, [this](Character* c, Character::DeathReason, const Damage*) {
        // The event is shared by all characters, so deaths of others arrive here too.
        if (!c || c != myCharacter.get()) return;
        // Without this flag Update would find sfxLoop empty on a later frame and play the sound
        // again.
        characterDied_ = true;
        StopLoop();
      });
  if (myCharacter) {
    drawSubscription_ = myCharacter->OnPostDrawCharacter.Subscribe(
        this, [this](Character*, AsciiRenderProcedural& r, int, int) { HandleDraw(r); });
  }
}

void Character3DLoopSfx::Update() {
  if (LoadingAccountant::IsBusy()) return;
  SfxController* controller = SfxController::singleton();
  // Tested every frame because the preload may finish late; a Play that returns nothing leaves
  // sfxLoop empty and is tried again.
  if (!sfxLoop && !characterDied_ && controller && controller->HasPreloaded(sfxId)) {
    sfxLoop = controller->Play(sfxId, false, 0);
    sfxTransform = sfxLoop ? sfxLoop->gameObject().handle() : engine::Handle<engine::GameObject>();
  }
  if (!sfxLoop || !sfxTransform) return;
  float x = OUT_OF_HEARING;
  Hero* hero = ActorRun::TheHero();
  if ((drewLastFrame || playOffScreen) && myCharacter && hero) {
    // The difference is taken in 64 bits so distant columns cannot overflow. A character at 30, a
    // hero at 50 and a coefficient of 0.5 give -10.
    x = static_cast<float>(static_cast<int64_t>(myCharacter->PositionX) - hero->PositionX) *
        distanceCoeficient;
  }
  sfxTransform->transform().localPosition.x = x;
  // Copied each frame so that a changed controller volume reaches a loop already playing.
  if (controller) sfxLoop->SetVolume(controller->volume);
}

void Character3DLoopSfx::HandleDraw(AsciiRenderProcedural& r) {
  const AsciiSprite* s = mySprite.get();
  // Tests the sprite's box against the render area. With a width of 80, a sprite 5 wide passes at
  // x = -3 (2 >= 0) and fails at x = 80.
  drewLastFrame = s && s->lastDrawX() + s->width >= 0 && s->lastDrawX() < r.width &&
                  s->lastDrawY() + s->height >= 0 && s->lastDrawY() < r.height;
}

void Character3DLoopSfx::OnEnable() {
  if (sfxTransform) sfxTransform->SetActive(true);
}

void Character3DLoopSfx::OnDisable() {
  // If the character dies while the loop is inactive, StopLoop destroys the object instead of
  // stopping the sound.
  if (sfxTransform) sfxTransform->SetActive(false);
}

void Character3DLoopSfx::OnDestroy() {
  Character::OnCharacterDied.Unsubscribe(deathSubscription_);
  if (myCharacter) myCharacter->OnPostDrawCharacter.Unsubscribe(drawSubscription_);
  StopLoop();
  myCharacter.reset();
  sfxTransform.reset();
}

void Character3DLoopSfx::StopLoop() {
  // An inactive loop would never see that it stopped, so it goes at once.
  if (sfxTransform && !sfxTransform->activeInHierarchy()) {
    engine::World::Get().Destroy(sfxTransform.get());
  } else if (sfxLoop) {
    sfxLoop->Stop();
  }
  sfxLoop.reset();
}

}  // namespace glyphrun
