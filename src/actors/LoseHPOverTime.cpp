// The loss's accumulator, in single precision, and the whole points taken from it.
#include "actors/LoseHPOverTime.h"

#include <cmath>

#include "actors/Enemy.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// Gathers a fractional loss on each tic of the foe's own update and takes it off in whole points,
// carrying the remainder over so that slow rates still add up.
void LoseHPOverTime::ReadFields(const engine::TemplateFields& fields) {
  lossPerSecond = fields.Float("lossPerSecond", lossPerSecond);
}

void LoseHPOverTime::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  if (Enemy* foe = foe_.get()) foe->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
}

void LoseHPOverTime::HandleTic() {
  Enemy* foe = foe_.get();
  if (!foe || !foe->Alive() || foe->CurrentState() == Enemy::State::Sleeping) return;
  // Tested before the loss, so a foe that earlier damage or the previous tic brought below 1 dies
  // here.
  if (foe->Hitpoints() < 1 || foe->MaxHitpoints < 1) {
    foe->Die(Character::DeathReason::LifetimeEnded);
    return;
  }
  // The rate is spread over 30 tics. At 45 per second each tic adds 1.5: the first takes 1 and
  // keeps 0.5, the second reaches 2 and takes 2.
  lossAccumulated += lossPerSecond / 30.0f;
  if (!(lossAccumulated >= 1)) return;
  const float whole = std::floor(lossAccumulated);
  lossAccumulated -= whole;
  const int32_t n = engine::Mathf::FloorToInt(whole);
  foe->SetHitpoints(RunMath::Sub(foe->Hitpoints(), n));
  foe->MaxHitpoints = RunMath::Sub(foe->MaxHitpoints, n);
  foe->DefaultHitpoints = RunMath::Sub(foe->DefaultHitpoints, n);
}

}  // namespace glyphrun
