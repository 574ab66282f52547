// The rider's walk, put 0.15 s in as it goes from sleep to the chase.
#include "actors/WormRider.h"

#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void WormRider::SetState(State newState) {
  AsciiAnimation* walk = walkSprite ? walkSprite->GetComponent<AsciiAnimation>() : nullptr;
  const bool setsOff = CurrentState() == State::Sleeping && newState == State::Engaging && walk;
  if (setsOff) walk->SetElapsedTime(WALK_START_TIME);
  Enemy::SetState(newState);
  // Starting a stopped animation rewinds it; the rider still sets off mid-stride.
  if (setsOff && walk->ElapsedTime() < WALK_START_TIME) walk->SetElapsedTime(WALK_START_TIME);
}

}  // namespace glyphrun
