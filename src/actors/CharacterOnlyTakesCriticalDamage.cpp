// The hit's amount before it is applied: floor(multiplier x amount) or nothing.
#include "actors/CharacterOnlyTakesCriticalDamage.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void CharacterOnlyTakesCriticalDamage::ReadFields(const engine::TemplateFields& fields) {
  damageMultFromCrit = fields.Float("damageMultFromCrit", damageMultFromCrit);
}

void CharacterOnlyTakesCriticalDamage::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  // InflictDamage raises this before weakness and defence, so those work on the changed amount. An
  // amount of 0 skips the loss, the floating text and the death test.
  Character::OnCharacterGoingToTakeDamage.Subscribe(this, [this](Character* c, Damage& damage) {
    if (!character_ || c != character_.get()) return;
    // A critical hit of 3 becomes 24 at multiplier 8; at 1.5 it is 4.5, floored to 4.
    damage.amount = damage.isCritical
                        ? engine::Mathf::FloorToInt(damageMultFromCrit * static_cast<float>(damage.amount))
                        : 0;
  });
}

}  // namespace glyphrun
