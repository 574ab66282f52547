// The events' drops: made without a logged miss, placed with their animation restarted.
#include "events/EventDrops.h"

#include "actors/Character.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun::EventDrops {

// Make builds a Character from a template or returns null, and the caller, having checked for
// null, hands it to Place, which positions it and adds it to the level.
Character* Make(std::string_view templatePath) {
  if (templatePath.empty() || !engine::Assets::Exists(templatePath)) return nullptr;
  const engine::Template* t = engine::Templates::Load(templatePath);
  if (!t) return nullptr;
  engine::GameObject* made = engine::Templates::Instantiate(*t);
  Character* drop = made ? made->GetComponent<Character>() : nullptr;
  // An instantiated object without a Character would otherwise stay in the world with nobody
  // holding it.
  if (!drop && made) engine::World::Get().Destroy(made);
  return drop;
}

void Place(Character& drop, Level& level, int32_t x, int32_t y, int32_t z) {
  drop.PositionX = x;
  drop.PositionY = y;
  drop.PositionZ = z;
  if (AsciiAnimation* animation = drop.gameObject().GetComponent<AsciiAnimation>()) {
    animation->Stop();
    animation->Play();
  }
  // Added last, so the level receives the drop with its coordinates already set.
  level.AddCharacter(&drop);
}

}  // namespace glyphrun::EventDrops
