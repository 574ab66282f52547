// The shop's door sequence, tic by tic, and the actions of entering each step.
#include "game/level/LevelShopDecoration.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "engine/TemplateFields.h"
#include "game/level/GlobalGameplayEvent.h"
#include "game/level/RunMath.h"
#include "render/audio/SfxController.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

namespace {

// Leads the hero through a shop visit as a state machine. UpdateTic counts the tics spent in the
// current state and decides when to move on, either because the hero stands on an exact spot or
// because a duration has run out. SetState performs the actions of entering a state and restarts
// the count, while Update ends the sequence once the shop screen is up. All spots are offsets from
// the decoration's own position.
Hero* CurrentHero() {
  return ActorRun::TheHero();
}

void PlaySound(std::u16string_view id, float delay) {
  if (SfxController* sfx = SfxController::instance()) (void)sfx->Play(id, true, delay);
}

}  // namespace

void LevelShopDecoration::ReadFields(const engine::TemplateFields& fields) {
  Decoration::ReadFields(fields);
  approachDistance = fields.Int("approachDistance", approachDistance);
  approachOffsetX = fields.Int("approachOffsetX", approachOffsetX);
  approachOffsetZ = fields.Int("approachOffsetZ", approachOffsetZ);
  observeDuration = fields.Int("observeDuration", observeDuration);
  approachingDoorOffsetX = fields.Int("approachingDoorOffsetX", approachingDoorOffsetX);
  approachingDoorOffsetZ = fields.Int("approachingDoorOffsetZ", approachingDoorOffsetZ);
  doorOpeningDuration = fields.Int("doorOpeningDuration", doorOpeningDuration);
  openingDoorOffsetX = fields.Int("openingDoorOffsetX", openingDoorOffsetX);
  openingDoorOffsetZ = fields.Int("openingDoorOffsetZ", openingDoorOffsetZ);
  doorAnimationDuration = fields.Int("doorAnimationDuration", doorAnimationDuration);
  animatingDoorOffsetX = fields.Int("animatingDoorOffsetX", animatingDoorOffsetX);
  animatingDoorOffsetZ = fields.Int("animatingDoorOffsetZ", animatingDoorOffsetZ);
  enterShopOffsetX = fields.Int("enterShopOffsetX", enterShopOffsetX);
  enterShopOffsetZ = fields.Int("enterShopOffsetZ", enterShopOffsetZ);
  exitShopOffsetZ = fields.Int("exitShopOffsetZ", exitShopOffsetZ);
}

void LevelShopDecoration::Awake() {
  Decoration::Awake();
  if (!door) door = engine::Handle<AsciiAnimation>(gameObject().GetComponentInChildren<AsciiAnimation>(true));
}

bool LevelShopDecoration::HeroStandsOn(int32_t offsetX, int32_t offsetZ) const {
  const Hero* hero = CurrentHero();
  // Both axes must match exactly, and without a hero the answer is false, so the walking steps
  // simply keep waiting.
  return hero && hero->PositionX == RunMath::Add(PositionX, offsetX) &&
         hero->PositionZ == RunMath::Add(PositionZ, offsetZ);
}

void LevelShopDecoration::SendHeroTo(int32_t offsetX, int32_t offsetZ) const {
  if (Hero* hero = CurrentHero()) {
    hero->SetMoveDestination(RunMath::Add(PositionX, offsetX), RunMath::Add(PositionZ, offsetZ),
                             LookDirection::Right);
  }
}

void LevelShopDecoration::UpdateTic() {
  Decoration::UpdateTic();
  // Counted before the checks below: with a duration of 20, the state changes on the 20th tic
  // after it was entered.
  elapsedStateTics = RunMath::Add(elapsedStateTics, 1);
  const Hero* hero = CurrentHero();
  switch (currentState) {
    case State::Waiting:
      // The difference is signed and widened against wrapping. With the shop at 100 and a distance
      // of 20, the hero triggers it from 81 on, and also from anywhere to the right of the shop.
      if (hero && static_cast<int64_t>(PositionX) - hero->PositionX < approachDistance)
        SetState(State::Approach);
      break;
    case State::Approach:
      if (HeroStandsOn(approachOffsetX, approachOffsetZ)) SetState(State::Observing);
      break;
    case State::Observing:
      if (elapsedStateTics >= observeDuration) SetState(State::ApproachingDoor);
      break;
    case State::ApproachingDoor:
      if (HeroStandsOn(approachingDoorOffsetX, approachingDoorOffsetZ)) {
        // Without a door both door states are skipped, pulling pose and opening sound included.
        SetState(door ? State::OpeningDoor : State::EnteringShop);
      }
      break;
    case State::OpeningDoor:
      if (elapsedStateTics >= doorOpeningDuration) SetState(State::DoorAnimation);
      break;
    case State::DoorAnimation:
      if (elapsedStateTics >= doorAnimationDuration) SetState(State::EnteringShop);
      break;
    case State::EnteringShop:
      if (HeroStandsOn(enterShopOffsetX, enterShopOffsetZ)) SetState(State::TransitionToShopScreen);
      break;
    case State::TransitionToShopScreen:
    case State::Done:
      break;
  }
}

void LevelShopDecoration::Update() {
  if (currentState == State::TransitionToShopScreen && ActorRun::State() == GameStateId::GateShopScreen) {
    SetState(State::Done);
  }
}

void LevelShopDecoration::SetState(State newState) {
  Hero* hero = CurrentHero();
  switch (newState) {
    case State::Approach:
      GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::HideHud, u"");
      GlobalGameplayEvent::Execute(GlobalGameplayEvent::Type::DisablePause, u"");
      ActorRun::ShowMouse(false);
      SendHeroTo(approachOffsetX, approachOffsetZ);
      break;
    case State::ApproachingDoor:
      SendHeroTo(approachingDoorOffsetX, approachingDoorOffsetZ);
      break;
    case State::OpeningDoor:
      if (hero) {
        // The hero is put on the exact spot instead of walking there. The AI is disabled after
        // RestoreAI, so that the restore cannot undo it.
        hero->PositionX = RunMath::Add(PositionX, openingDoorOffsetX);
        hero->PositionZ = RunMath::Add(PositionZ, openingDoorOffsetZ);
        hero->RestoreAI();
        if (HeroAI* ai = hero->GetComponent<HeroAI>()) ai->SetEnabled(false);
        hero->SetState(Hero::State::Pulling);
      }
      PlaySound(u"shop_door_open", 0.15f);
      break;
    case State::DoorAnimation:
      if (door) door->Play();
      // This walk has no arrival check: the state ends by doorAnimationDuration alone, and
      // EnteringShop then replaces the destination.
      SendHeroTo(animatingDoorOffsetX, animatingDoorOffsetZ);
      break;
    case State::EnteringShop:
      SendHeroTo(enterShopOffsetX, enterShopOffsetZ);
      PlaySound(u"shop_door_enter", 0.3f);
      break;
    case State::TransitionToShopScreen:
      ActorRun::ShowShop(id);
      ActorRun::ShowMouse(true);
      break;
    case State::Done:
      // Applied while the shop screen is showing, so the hero is already in place when the run is
      // seen again. Only Z changes.
      if (hero) hero->PositionZ = RunMath::Add(PositionZ, exitShopOffsetZ);
      break;
    case State::Waiting:
    case State::Observing:
      break;
  }
  // The state changes only after its entry actions, so code called by them still sees the previous
  // state.
  currentState = newState;
  elapsedStateTics = 0;
}

}  // namespace glyphrun
