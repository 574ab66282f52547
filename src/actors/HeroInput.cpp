// A column left or right and a row up or down, each at most once per frame.
#include "actors/HeroInput.h"

#include "actors/Hero.h"
#include "engine/Input.h"
#include "game/level/RunMath.h"

namespace glyphrun {

void HeroInput::UpdateInput(float /*deltaTime*/) {
  Hero* h = hero.get();
  if (!h) return;
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::A)) {
    h->PositionX = RunMath::Sub(h->PositionX, 1);
  } else if (Input::GetKeyDown(KeyCode::D)) {
    h->PositionX = RunMath::Add(h->PositionX, 1);
  }
  if (Input::GetKeyDown(KeyCode::W)) {
    h->PositionZ = RunMath::Sub(h->PositionZ, 1);
  } else if (Input::GetKeyDown(KeyCode::S)) {
    h->PositionZ = RunMath::Add(h->PositionZ, 1);
  }
}

}  // namespace glyphrun
