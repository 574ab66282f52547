// The leap on the change from attacking to engaging.
#include "actors/EnemyJumpBack.h"

#include <algorithm>
#include <limits>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "engine/TemplateFields.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {

// Moves the foe by jumpAmount columns, at once, when its state changes from attacking to engaging.
void EnemyJumpBack::ReadFields(const engine::TemplateFields& fields) {
  jumpAmount = fields.Int("jumpAmount", jumpAmount);
}

void EnemyJumpBack::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  Enemy* foe = foe_.get();
  if (!foe) return;
  foe->OnEnemyStateChange.Subscribe(this, [this](Enemy* e, Enemy::State now, Enemy::State before) {
    if (e != foe_.get() || before != Enemy::State::Attacking || now != Enemy::State::Engaging) return;
    const Level* level = ActorRun::TheLevel();
    // Computed in 64 bits and clamped at the end, so extreme values cannot wrap.
    int64_t x = static_cast<int64_t>(e->PositionX) + jumpAmount;
    if (jumpAmount >= 1) {
      // A foe at 20 jumping 5 with the limit at 23 lands on 23.
      if (level) x = std::min<int64_t>(x, level->GetEnemyLimitX(e));
    } else if (level && level->questData) {
      // A foe at 12 jumping -5 with the hero's start at 10 lands on 10, not 7.
      x = std::max<int64_t>(x, level->questData->initialHeroX);
    }
    e->PositionX = static_cast<int32_t>(
        std::clamp<int64_t>(x, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
  });
}

}  // namespace glyphrun
