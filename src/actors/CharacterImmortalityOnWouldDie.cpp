// The took-damage event comes before the death test, so the stand is in place in time.
#include "actors/CharacterImmortalityOnWouldDie.h"

#include "actors/Character.h"
#include "actors/EnemyTimedImmortality.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void CharacterImmortalityOnWouldDie::ReadFields(const engine::TemplateFields& fields) {
  duration = fields.Int("duration", duration);
}

// InflictDamage tests for death after this event, so the 1 hit point set here makes that test
// fail. The damage's endHitpoints was recorded earlier and keeps the lethal value.
void CharacterImmortalityOnWouldDie::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Character::OnCharacterTookDamage.Subscribe(this, [this](Character* c, const Damage&) {
    Character* self = character_.get();
    // GrantedImmortality is never cleared here, so the stand happens once. Hit points above 0 at
    // this moment do not use it up.
    if (!self || c != self || GrantedImmortality || self->Hitpoints() > 0) return;
    self->SetHitpoints(1);
    auto* immortality = gameObject().AddComponent<EnemyTimedImmortality>();
    immortality->duration = duration;
    GrantedImmortality = true;
    if (!self->HasTag(u"undamageable")) self->tags.push_back(u"undamageable");
  });
}

}  // namespace glyphrun
