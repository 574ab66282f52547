// Finds the controller's hero.
#include "actors/HeroController.h"

#include "actors/Hero.h"

namespace glyphrun {

void HeroController::Awake() {
  hero = engine::Handle<Hero>(GetComponent<Hero>());
}

}  // namespace glyphrun
