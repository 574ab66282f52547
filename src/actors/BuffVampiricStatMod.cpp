// The heal, rounded up, tagged as a potion's lifesteal.
#include "actors/BuffVampiricStatMod.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

// Heals the bearer from the damage-taken event, matching the damage's owner and not the struck
// character, so it works whoever was hit.
void BuffVampiricStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  percentLifesteal = fields.Float("percentLifesteal", percentLifesteal);
}

void BuffVampiricStatMod::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterTookDamage, [this](Character*, const Damage& dmg) {
    Character* bearer = character.get();
    if (!bearer || dmg.Owner.get() != bearer || dmg.amount <= 0) return;
    Damage heal;
    // Rounding up means that a damaging hit heals at least 1 for any positive share: at 0.2, a hit
    // of 7 gives 1.4 and heals 2.
    heal.amount = engine::Mathf::CeilToInt(percentLifesteal * static_cast<float>(dmg.amount));
    heal.tags = {u"potion", u"lifesteal"};
    heal.Owner = engine::Handle<Character>(bearer);
    bearer->ApplyHeal(heal);
    ActorRun::PlaySfx(u"life_gain");
  });
}

void BuffVampiricStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

}  // namespace glyphrun
