// The camera's glide, limits and hero lead.
#include "game/level/GameCamera.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/Math.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Moves the camera by a lerp each tic and publishes a whole-number position. fPos and lerpDest are
// offsets from the hero in the RelativeToHero state and world coordinates in SpecificPos, so a
// change of state has to convert them. PrepareForQuest, SetState and SetupLerpToPos choose the
// destination and speed, and UpdateTic takes one step. Each path that moves the camera ends in
// ComputePos, which adds the hero, applies the limits and the shake, and raises OnPosChanged.
Hero* GameCamera::CurrentHero() {
  return ActorRun::TheHero();
}

int32_t GameCamera::HeroX() {
  Hero* hero = CurrentHero();
  return hero ? hero->PositionX : 0;
}

int32_t GameCamera::HeroY() {
  Hero* hero = CurrentHero();
  return hero ? hero->PositionY : 0;
}

void GameCamera::ResetGameCamera() {
  PositionX = PositionY = PositionZ = 0;
  fPosX = fPosY = fPosZ = 0;
  lerpDestX = lerpDestY = lerpDestZ = 0;
  lerpSpeed = 0;
  shakeOffsetX = 0;
}

void GameCamera::PrepareForQuest(const std::shared_ptr<Data::Quest>& questData) {
  quest = questData;
  LimitLeft = 0;
  ComputeLimitRight();
  // Quests with sections start at a fixed place; the others start on the hero with the lead
  // already applied.
  if (quest && Level::HasSections(*quest)) {
    lerpDestX = fPosX = 0;
    lerpDestY = fPosY = 0;
    lerpDestZ = fPosZ = 13;
    currentState = State::SpecificPos;
  } else {
    ComputeHeroLead();
    SetupLerpRelativeToPlayer();
    lerpSpeed = playLerpSpeed;
    currentState = State::RelativeToHero;
    // Replaces the offsets SetupLerpRelativeToPlayer has just taken from the old position, so the
    // run starts at the destination without a glide.
    fPosX = lerpDestX;
    fPosY = lerpDestY;
    fPosZ = lerpDestZ;
  }
  ComputePos();
}

void GameCamera::SetupLerpToPos(float destinationX, float destinationY, float destinationZ, float speed) {
  lerpDestX = destinationX;
  lerpDestY = destinationY;
  lerpDestZ = destinationZ;
  lerpSpeed = speed;
  // Turns the hero offsets into world coordinates while the old state still holds. With the hero
  // at 100 and an offset of 8 the glide starts from 108, not from 8.
  if (currentState == State::RelativeToHero) {
    fPosX += static_cast<float>(HeroX());
    fPosY += static_cast<float>(HeroY());
    fPosZ += static_cast<float>(defaultZ);
  }
  currentState = State::SpecificPos;
}

void GameCamera::SetState(State newState) {
  if (newState == State::RelativeToHero) {
    SetupLerpRelativeToPlayer();
    lerpSpeed = playLerpSpeed;
  }
  currentState = newState;
}

void GameCamera::JumpToDestination() {
  fPosX = lerpDestX;
  fPosY = lerpDestY;
  fPosZ = lerpDestZ;
  ComputePos();
}

void GameCamera::UpdateTic() {
  fPosX = CustomLerp(fPosX, lerpDestX, minMovX);
  fPosY = CustomLerp(fPosY, lerpDestY, minMovY);
  fPosZ = fPosZ + (lerpDestZ - fPosZ) * engine::Mathf::Clamp01(lerpSpeed);
  ComputePos();
}

// Lerps, but moves at least minMove and never past the target because of that minimum. From 0 to 1
// at speed 0.15 the plain step is 0.15, so a minimum of 0.3 gives 0.3, then 0.6, 0.9 and 1. At
// speed 0 the value stays put.
float GameCamera::CustomLerp(float currentValue, float targetValue, float minMove) const {
  const float t = engine::Mathf::Clamp01(lerpSpeed);
  const float next = currentValue + (targetValue - currentValue) * t;
  const float d = next - currentValue;
  if (d > 0 && d < minMove) return std::min(targetValue, currentValue + minMove);
  if (d < 0 && d > -minMove) return std::max(targetValue, currentValue - minMove);
  return next;
}

void GameCamera::ComputePos() {
  PositionX = RunMath::Truncate(fPosX);
  PositionY = RunMath::Truncate(fPosY);
  PositionZ = RunMath::Truncate(fPosZ);
  if (currentState == State::RelativeToHero) {
    PositionX = RunMath::Add(PositionX, HeroX());
    PositionY = RunMath::Add(PositionY, HeroY());
    PositionZ = RunMath::Add(PositionZ, defaultZ);
  }
  ComputeLimitRightIfNeeded();
  if (PositionX > LimitRight) {
    PositionX = LimitRight;
    fPosX = static_cast<float>(LimitRight);
  }
  // The left limit comes after the right one and wins if they cross. The shake is added last, so
  // it may carry the camera past a limit and does not enter fPosX.
  PositionX = RunMath::Add(shakeOffsetX, std::max(PositionX, LimitLeft));
  OnPosChanged.Raise(this);
}

void GameCamera::ComputeLimitRight() {
  if (!quest) {
    lastLimitSection = Data::Quest::NO_LIMIT;
    LimitRight = Data::Quest::NO_LIMIT;
    return;
  }
  lastLimitSection = quest->cameraLimitSection;
  LimitRight = quest->cameraLimitX;
  if (Level::HasSections(*quest) && quest->cameraLimitSection != Data::Quest::NO_LIMIT) {
    // The nearer of the two limits holds: the quest's own column or the start of the limiting
    // section.
    LimitRight = std::min(quest->cameraLimitX, RunMath::Mul(Level::X_PER_SECTION, quest->cameraLimitSection));
  }
}

void GameCamera::ComputeLimitRightIfNeeded() {
  // The section limit may change on the quest record during a run; comparing it with the last one
  // used picks that up at the next ComputePos.
  if (quest && quest->cameraLimitSection != lastLimitSection) ComputeLimitRight();
}

void GameCamera::ComputeHeroLead() {
  if (quest && quest->IsSafe()) {
    heroLeadX = 2;
    return;
  }
  Hero* hero = CurrentHero();
  const int32_t range = hero ? hero->ComputeMaxWeaponRange() : 0;
  // The lead grows with weapon range in whole columns: range 5 gives 10 / 3 + 4 = 7, and no hero
  // gives 4.
  heroLeadX = RunMath::Add(RunMath::Mul(2, range) / 3, 4);
}

void GameCamera::SetupLerpRelativeToPlayer() {
  lerpDestX = static_cast<float>(heroLeadX);
  lerpDestY = 0;
  lerpDestZ = 0;
  // Takes the offset from where the camera stands now, so the switch causes no jump: camera 150
  // and hero 120 give 30, which then glides to the lead.
  fPosX = static_cast<float>(RunMath::Sub(PositionX, HeroX()));
  fPosY = static_cast<float>(RunMath::Sub(PositionY, HeroY()));
  fPosZ = static_cast<float>(RunMath::Sub(PositionZ, defaultZ));
}

}  // namespace glyphrun
