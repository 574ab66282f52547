// The hero is the one the state machine holds, when there is one.
#include "actors/AsciiOnFrameShowHero.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"

namespace glyphrun {

void AsciiOnFrameShowHero::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& /*r*/) {
  if (Hero* hero = ActorRun::TheHero()) hero->hidden = false;
}

}  // namespace glyphrun
