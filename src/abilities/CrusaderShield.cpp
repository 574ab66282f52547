// Sanctity gathered from the hits the hero takes while the shield is worn.
#include "abilities/CrusaderShield.h"

#include <cmath>

#include "abilities/WeaponActivatedAbility.h"
#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"

namespace glyphrun {

// Listens to the global damage event while the shield is equipped and turns each hit that counts
// into a buff on the hero. HandleEquipped subscribes, HandleUnequipped and OnDestroy unsubscribe,
// and tookDamage_ carries the one subscription between them. AddBuff takes its limits from the
// ability that Awake finds on the same object.
void CrusaderShield::ReadFields(const engine::TemplateFields& fields) {
  Weapon::ReadFields(fields);
  ActorFields::ReadPath(fields, "sanctityBuffPrefab", sanctityBuffPrefab);
}

void CrusaderShield::Awake() {
  Weapon::Awake();
  activatedAbility =
      engine::Handle<WeaponActivatedAbility>(gameObject().GetComponent<WeaponActivatedAbility>());
}

void CrusaderShield::OnDestroy() {
  // The subscribed lambda captures this shield, so it is removed here too, in case the shield is
  // destroyed while still worn.
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  tookDamage_ = {};
  Weapon::OnDestroy();
}

void CrusaderShield::HandleEquipped() {
  Weapon::HandleEquipped();
  // Moving between hands equips it again: one subscription all the same.
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  tookDamage_ = Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void CrusaderShield::HandleUnequipped() {
  Weapon::HandleUnequipped();
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  tookDamage_ = {};
}

float CrusaderShield::Stat(std::u16string_view statId) const {
  const WeaponActivatedAbility* ability = activatedAbility.get();
  // Without the ability each stat reads 0, which gives a buff no stacks and no duration.
  return ability ? ability->ComputeStatWithId(statId) : 0.0f;
}

void CrusaderShield::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  Hero* hero = ActorRun::TheHero();
  // Damage below 1 and damage that has no owner earn no sanctity.
  if (!hero || character != hero || damage.amount < 1 || !damage.Owner) return;
  (void)AddBuff(*hero, sanctityBuffPrefab);
}

DebuffStatMod* CrusaderShield::AddBuff(Character& bearer, const std::string& templatePath) {
  if (!bearer.Alive() || bearer.Hitpoints() < 1) return nullptr;
  DebuffStatMod* buff = ModifierTemplates::InstantiateSuperAbilityDebuff(templatePath, *this);
  if (!buff) return nullptr;
  buff->SetSourceItem(this);
  buff->character = engine::Handle<Character>(ActorRun::TheHero());
  // Both stats are rounded down: 3.7 stacks become 3, and a duration of 2.5 becomes 75 tics. They
  // are set before Init and before the buff is handed to the bearer.
  buff->maxStack = static_cast<int32_t>(std::floor(Stat(u"sanctity_stacks")));
  buff->ticDuration = static_cast<int32_t>(std::floor(Stat(u"sanctity_duration") * 30.0f));
  buff->element = ItemData::Element::Vigor;
  buff->statData = buff->replacementStat;
  buff->Init();
  bearer.AddStatModifier(buff);
  return buff;
}

}  // namespace glyphrun
