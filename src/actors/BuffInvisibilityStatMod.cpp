// Setting and clearing the hero's flag.
#include "actors/BuffInvisibilityStatMod.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"

namespace glyphrun {

// Switches the running hero's isInvisible flag on at Init and off at End.
void BuffInvisibilityStatMod::Init() {
  DebuffStatMod::Init();
  if (Hero* hero = ActorRun::TheHero()) hero->isInvisible = true;
}

void BuffInvisibilityStatMod::End() {
  // A modifier already done must not clear the flag again.
  if (done) return;
  if (Hero* hero = ActorRun::TheHero()) hero->isInvisible = false;
  DebuffStatMod::End();
}

}  // namespace glyphrun
