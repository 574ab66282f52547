// The died handler; a second death of a dead character only logs its warning.
#include "actors/CharacterSharedDeath.h"

#include "actors/Character.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void CharacterSharedDeath::ReadFields(const engine::TemplateFields& fields) {
  characterIdToShareDeathWith = fields.String("characterIdToShareDeathWith", characterIdToShareDeathWith);
}

void CharacterSharedDeath::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Character::OnCharacterDied.Subscribe(this, [this](Character* who, Character::DeathReason, const Damage*) {
    Character* self = character_.get();
    if (!self || !who || who == self || who->id != characterIdToShareDeathWith) return;
    self->Die(Character::DeathReason::SharedDeath);
  });
}

}  // namespace glyphrun
