// The hero is the one the state machine holds, when there is one.
#include "actors/AsciiOnFrameHideHero.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"

namespace glyphrun {

void AsciiOnFrameHideHero::ExecuteEffect(AsciiSprite& /*sprite*/, AsciiRenderProcedural& /*r*/) {
  if (Hero* hero = ActorRun::TheHero()) hero->hidden = true;
}

}  // namespace glyphrun
