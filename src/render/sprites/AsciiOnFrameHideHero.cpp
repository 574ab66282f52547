// The hero is the one the state machine holds, when there is one.
#include "render/sprites/AsciiOnFrameHideHero.h"

#include "actors/Hero.h"
#include "game/GameStates.h"

namespace glyphrun {

void AsciiOnFrameHideHero::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& /*r*/) {
  GameStates* states = GameStates::Singleton();
  if (Hero* hero = states ? states->hero.get() : nullptr) hero->hidden = true;
}

}  // namespace glyphrun
