// The critical roll and multiplier of its character's bullets.
#include "actors/CharacterCriticalModifier.h"

#include <algorithm>

#include "actors/Bullet.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// Each read passes the field's present value as the fallback.
void CharacterCriticalModifier::ReadFields(const engine::TemplateFields& fields) {
  crit_chance = fields.Float("crit_chance", crit_chance);
  crit_multi = fields.Float("crit_multi", crit_multi);
}

// Both events are shared by all bullets, so each handler compares the bullet's Owner with this
// character and leaves other bullets alone.
void CharacterCriticalModifier::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Bullet::OnCritGoingToRoll.Subscribe(this, [this](Bullet* b) {
    // A bullet at 30 with crit_chance 100 sums to 130 and is held at 100.
    if (b && character_ && b->Owner.get() == character_.get())
      b->criticalChance = std::min(b->criticalChance + crit_chance, 100.0f);
  });
  Bullet::OnBaseCritMultiplierAssigned.Subscribe(this, [this](Bullet* b) {
    // The multiplier is added to, not replaced, and has no cap: 2 with crit_multi 2 becomes 4.
    if (b && character_ && b->Owner.get() == character_.get()) b->criticalMultiplier += crit_multi;
  });
}

}  // namespace glyphrun
