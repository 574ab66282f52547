// Counts the lifetime down on each tic of its character.
#include "actors/CharacterLifetime.h"

#include "actors/Character.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void CharacterLifetime::ReadFields(const engine::TemplateFields& fields) {
  ticsLifetime = fields.Int("ticsLifetime", ticsLifetime);
}

void CharacterLifetime::Start() {
  Character* character = GetComponent<Character>();
  if (!character) return;
  character->OnUpdateTic.Subscribe(this, [this](Character* c) {
    if (ticsLifetime > INT32_MIN) --ticsLifetime;
    if (c->Alive() && ticsLifetime < 1) c->Die(Character::DeathReason::LifetimeEnded);
  });
}

}  // namespace glyphrun
