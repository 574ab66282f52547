// Stopping the snow as the hero passes; without the snow object or its component it keeps falling.
#include "content/story/scenery/TempleEntranceSnowLogic.h"

#include "actors/ActorRun.h"
#include "actors/Decoration.h"
#include "actors/Hero.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "render/sprites/FullScreenSnow.h"

namespace glyphrun {

void TempleEntranceSnowLogic::ReadFields(const engine::TemplateFields& fields) {
  foregroundEnabled = fields.Bool("foregroundEnabled", foregroundEnabled);
}

void TempleEntranceSnowLogic::Awake() {
  // Looked up once; with no decoration here, Update finds an empty handle and does nothing.
  myDeco = engine::Handle<Decoration>(GetComponent<Decoration>());
}

void TempleEntranceSnowLogic::Update() {
  if (!foregroundEnabled) return;
  const Decoration* deco = myDeco.get();
  const Hero* hero = ActorRun::TheHero();
  // The hero's own column already counts as reached. While hero or decoration is missing the flag
  // stays set, so the test is repeated on the next update.
  if (!deco || !hero || hero->PositionX < deco->PositionX) return;
  // Cleared before the search, so the scene is searched once even if the snow is not found.
  foregroundEnabled = false;
  engine::GameObject* layer = engine::World::Get().FindObject(SNOW_OBJECT);
  if (auto* snow = layer ? layer->GetComponent<FullScreenSnow>() : nullptr) snow->simulating = false;
}

}  // namespace glyphrun
