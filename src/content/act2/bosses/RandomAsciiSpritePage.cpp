// The page is drawn from the run's generator, so a seeded run repeats its scenery; before any
// level exists the engine's general source draws it.
#include "content/act2/bosses/RandomAsciiSpritePage.h"

#include <climits>
#include <cstdint>

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

void RandomAsciiSpritePage::ReadFields(const engine::TemplateFields& fields) {
  minIndex = fields.Int("minIndex", minIndex);
  maxIndex = fields.Int("maxIndex", maxIndex);
}

void RandomAsciiSpritePage::Awake() {
  AsciiSprite* sprite = GetComponent<AsciiSprite>();
  if (maxIndex < minIndex || !sprite) return;
  engine::IRandom& random =
      ActorRun::TheLevel() ? Level::RNG() : static_cast<engine::IRandom&>(engine::EngineRandom::Shared());
  // Next's upper bound is exclusive; a range wider than it takes can only come from bad data.
  const int64_t span = static_cast<int64_t>(maxIndex) - minIndex + 1;
  const int page =
      span <= INT_MAX ? static_cast<int>(minIndex + int64_t{random.Next(static_cast<int>(span))})
                      : static_cast<int>(
                            minIndex + static_cast<int64_t>(random.NextDouble() * static_cast<double>(span)));
  sprite->pageLoadStartIndex = page;
  // An actor or a backdrop on the object may have loaded its sprite before this ran.
  if (sprite->loaded()) sprite->Reload();
}

}  // namespace glyphrun
