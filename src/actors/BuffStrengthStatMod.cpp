// The armour formula and the stun of a struck character.
#include "actors/BuffStrengthStatMod.h"

#include <algorithm>

#include "actors/ActorFields.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/ModifierTemplates.h"
#include "engine/Math.h"
#include "items/Item.h"

namespace glyphrun {

// Works on both sides of a hit by the bearer: before it lands, the amount is raised against an
// armoured target, and after it has done damage a stun is made from a template and added to the
// target. Both handlers compare the damage's owner with the bearer, so hits by others pass
// unchanged.
int32_t BuffStrengthStatMod::AmountAgainstArmor(float armor, int32_t amount, float m) {
  const auto d = static_cast<float>(amount);
  // With m 2 and a hit of 4, armour 10 gives min(9, 8) = 8, the whole hit doubled. Armour 3 gives
  // min(5.5, 8), rounded up to 6: 1.5 of the hit uses up the armour and the other 2.5 counts once.
  return engine::Mathf::CeilToInt(std::min(armor + d - armor / m, m * d));
}

void BuffStrengthStatMod::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  damageMultiply = fields.Float("damageMultiply", damageMultiply);
  stunTics = fields.Int("stunTics", stunTics);
  ActorFields::ReadPath(fields, "applyToEnemies", applyToEnemies);
}

void BuffStrengthStatMod::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterGoingToTakeDamage,
         [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
  Listen(Character::OnCharacterTookDamage,
         [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void BuffStrengthStatMod::End() {
  ReleaseListeners();
  DebuffStatMod::End();
}

void BuffStrengthStatMod::HandleCharacterGoingToTakeDamage(Character* c, Damage& dmg) {
  if (!c || c->Armor <= 0 || !character || dmg.Owner.get() != character.get()) return;
  dmg.amount = AmountAgainstArmor(c->Armor, dmg.amount, damageMultiply);
}

void BuffStrengthStatMod::HandleCharacterTookDamage(Character* c, const Damage& dmg) {
  Character* bearer = character.get();
  // A character killed by the hit gets no stun.
  if (!c || !bearer || dmg.Owner.get() != bearer || dmg.amount <= 0 || !c->Alive() || applyToEnemies.empty())
    return;
  StatModifier* stun = ModifierTemplates::Instantiate(applyToEnemies, this);
  if (!stun) return;
  ItemData::Stat stat;
  stat.type = ItemData::Stat::Type::Stun;
  stun->statData = stat;
  stun->character = engine::Handle<Character>(bearer);
  stun->SetSourceItem(sourceItem.get());
  stun->cleansable = true;
  stun->ticDuration = stunTics;
  stun->Init();
  c->AddStatModifier(stun);
}

}  // namespace glyphrun
