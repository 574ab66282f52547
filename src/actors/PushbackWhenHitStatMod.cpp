// The push, rounded half to even.
#include "actors/PushbackWhenHitStatMod.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "game/level/Level.h"

namespace glyphrun {

// Only hits on the bearer count, and the attacker must still exist, be alive and not be tagged
// unpushable.
void PushbackWhenHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character* c, const Damage& dmg) {
    Character* attacker = dmg.Owner.get();
    if (!character || c != character.get() || !attacker || !attacker->Alive() ||
        attacker->HasTag(u"unpushable"))
      return;
    const int32_t n = engine::Mathf::RoundToInt(ComputeStatForSourceItemLevelAndRarity());
    const Level* level = ActorRun::TheLevel();
    // Without a level there is no push limit beyond the int range.
    const int64_t limit = level ? level->GetEnemyLimitX(attacker) : INT32_MAX;
    // The sum is made in 64 bits so a large stat cannot overflow. From column 40, a push of 5 with
    // a limit of 42 ends at 42.
    attacker->PositionX = static_cast<int32_t>(std::clamp<int64_t>(
        std::min<int64_t>(static_cast<int64_t>(attacker->PositionX) + n, limit), INT32_MIN, INT32_MAX));
  });
}

void PushbackWhenHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

}  // namespace glyphrun
