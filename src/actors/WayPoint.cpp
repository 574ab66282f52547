// The wait on the way point while the hero stands on it.
#include "actors/WayPoint.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Takes a wait from the template or the actor's arguments, spends it one tic at a time while the
// way point is alive and the hero is on it, and then dies. Being on it needs the same depth, plus
// the same column if strict, or else any column from there on.
void WayPoint::ReadFields(const engine::TemplateFields& fields) {
  Character::ReadFields(fields);
  wait = fields.Int("wait", wait);
  strict = fields.Bool("strict", strict);
  disabledAbilitiesRange = fields.Int("disabledAbilitiesRange", disabledAbilitiesRange);
}

void WayPoint::ParseArguments(std::u16string_view sjson) {
  Character::ParseArguments(sjson);
  if (sjson.empty()) return;
  try {
    wait = SlimJson::ParseInt(sjson, u"wait", 0);
    disabledAbilitiesRange = SlimJson::ParseInt(sjson, u"range", disabledAbilitiesRange);
  } catch (const FormatError& e) {
    Utils::LogError(u"Bad way point arguments for " + GetDebugName() + u": " + engine::Utf8ToUtf16(e.what()));
  }
}

bool WayPoint::IsHeroOnIt() const {
  const Hero* hero = ActorRun::TheHero();
  if (!hero || hero->PositionZ != PositionZ) return false;
  return strict ? hero->PositionX == PositionX : hero->PositionX >= PositionX;
}

void WayPoint::UpdateTic() {
  Character::UpdateTic();
  if (!Alive() || !IsHeroOnIt()) return;
  // The old value is tested, so a wait of 2 falls to 1, 0 and -1, and the way point dies on the
  // third tic.
  const int32_t before = wait;
  wait = RunMath::Sub(wait, 1);
  if (before < 1) Die(DeathReason::DecorationCleanup);
}

}  // namespace glyphrun
