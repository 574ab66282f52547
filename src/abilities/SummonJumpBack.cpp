// The hop when the summon leaves its attack.
#include "abilities/SummonJumpBack.h"

#include "abilities/Summon.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// A template without jumpAmount keeps the default of the class.
void SummonJumpBack::ReadFields(const engine::TemplateFields& fields) {
  jumpAmount = fields.Int("jumpAmount", jumpAmount);
}

void SummonJumpBack::Awake() {
  mySummon = engine::Handle<Summon>(GetComponent<Summon>());
  Summon* summon = mySummon.get();
  if (!summon) return;
  summon->OnSummonStateChange.Subscribe(this, [this](Summon* s, Summon::State next, Summon::State previous) {
    // Any way out of Attacking counts, dying included, while a repeated Attacking does not. With
    // the default of -6, a summon at column 40 lands on 34.
    if (s && previous == Summon::State::Attacking && next != Summon::State::Attacking)
      s->PositionX = RunMath::Add(s->PositionX, jumpAmount);
  });
}

}  // namespace glyphrun
