// The hero is the one the state machine holds, when there is one.
#include "render/sprites/AsciiOnFrameShowHero.h"

#include "actors/Hero.h"
#include "game/GameStates.h"

namespace glyphrun {

void AsciiOnFrameShowHero::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& /*r*/) {
  GameStates* states = GameStates::Singleton();
  if (Hero* hero = states ? states->hero.get() : nullptr) hero->hidden = false;
}

}  // namespace glyphrun
