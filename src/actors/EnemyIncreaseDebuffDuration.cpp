// The debuff-added handler.
#include "actors/EnemyIncreaseDebuffDuration.h"

#include "actors/Enemy.h"
#include "actors/StatModController.h"
#include "engine/TemplateFields.h"
#include "game/level/RunMath.h"
#include "items/Item.h"

namespace glyphrun {

// Adds a fixed number of tics to a debuff when it is added, provided its source item belongs to
// the foe on this object.
void EnemyIncreaseDebuffDuration::ReadFields(const engine::TemplateFields& fields) {
  debuffTicDuraton = fields.Int("debuffTicDuraton", debuffTicDuraton);
}

void EnemyIncreaseDebuffDuration::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  StatModController::OnDebuffAdded.Subscribe(this, [this](Character*, StatModifier* debuff) {
    const Item* source = debuff ? debuff->sourceItem.get() : nullptr;
    // A debuff without a source item cannot be traced to a foe and keeps its duration.
    if (!source || !foe_ || source->Owner.get() != foe_.get()) return;
    // With the defaults, a 60-tic debuff lasts 1860.
    debuff->ticDuration = RunMath::Add(debuff->ticDuration, debuffTicDuraton);
  });
}

}  // namespace glyphrun
