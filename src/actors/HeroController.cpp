// Finds the controller's hero, and reads whether it starts enabled.
#include "actors/HeroController.h"

#include "actors/Hero.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void HeroController::ReadFields(const engine::TemplateFields& fields) {
  if (!fields.Bool("enabled", true)) SetEnabled(false);
}

void HeroController::Awake() {
  hero = engine::Handle<Hero>(GetComponent<Hero>());
}

}  // namespace glyphrun
