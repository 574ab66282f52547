// Sets the big head's shared boss-sighting timer.
#include "actors/AnimationTimeBigHeadBoss.h"

#include "actors/BigHead.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void AnimationTimeBigHeadBoss::ReadFields(const engine::TemplateFields& f) {
  AAnimationTimeEffect::ReadFields(f);
  seeingBossDuration = f.Float("seeingBossDuration", seeingBossDuration);
}

void AnimationTimeBigHeadBoss::ExecuteEffect(AsciiAnimation& /*animation*/, AsciiSprite& /*sprite*/,
                                             AsciiRenderProcedural& /*r*/) {
  BigHead::seeingBossTime = seeingBossDuration;
}

}  // namespace glyphrun
