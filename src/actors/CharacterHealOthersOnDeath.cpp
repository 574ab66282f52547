// The heal of the neighbours.
#include "actors/CharacterHealOthersOnDeath.h"

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"

namespace glyphrun {

void CharacterHealOthersOnDeath::ReadFields(const engine::TemplateFields& fields) {
  range = fields.Int("range", range);
}

void CharacterHealOthersOnDeath::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Character::OnCharacterDied.Subscribe(
      this, [this](Character* c, Character::DeathReason, const Damage*) { HandleDied(c); });
}

// The flag goes up before the level is looked up, so a death without a level still uses up the one
// heal.
void CharacterHealOthersOnDeath::HandleDied(Character* character) {
  const Character* self = character_.get();
  if (activated || !self || character != self) return;
  activated = true;
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  // Held in 64 bits so that x - range and x + range cannot overflow. At x 100 and range 30, foes
  // from 71 to 129 are healed.
  const int64_t x = self->PositionX;
  // The loop walks a copy, so a change to the level's list during the heals cannot break it.
  const std::vector<engine::Handle<Enemy>> foes = level->enemies;
  for (const engine::Handle<Enemy>& h : foes) {
    Enemy* foe = h.get();
    if (!foe || foe == self || foe->Hitpoints() <= 0) continue;
    if (x - range < foe->PositionX && foe->PositionX < x + range) foe->SetHitpoints(foe->MaxHitpoints);
  }
}

}  // namespace glyphrun
