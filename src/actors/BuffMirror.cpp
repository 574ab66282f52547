// Copying the debuff onto the hero, and the punishment of an unmaking weapon.
#include "actors/BuffMirror.h"

#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/World.h"

namespace glyphrun {

// Passes what befalls the bearer on to the hero. Debuffs added to or reset on the bearer are
// rebuilt as separate modifiers on the hero, and damage to the bearer kills a hero who holds a
// weapon carrying the insta_kill modifier.
bool BuffMirror::CarriesUnmaking(const Weapon* weapon) {
  const StatModController* own = weapon ? weapon->GetComponent<StatModController>() : nullptr;
  if (!own) return false;
  for (const auto& h : own->statModifiers) {
    if (const StatModifier* m = h.get(); m && m->id == u"insta_kill") return true;
  }
  return false;
}

void BuffMirror::Init() {
  DebuffStatMod::Init();
  Listen(StatModController::OnDebuffAdded, [this](Character* c, StatModifier* m) { HandleDebuff(c, m); });
  Listen(StatModController::OnDebuffReset, [this](Character* c, StatModifier* m) { HandleDebuff(c, m); });
  Listen(Character::OnCharacterTookDamage,
         [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void BuffMirror::HandleDebuff(Character* c, StatModifier* debuff) {
  Character* bearer = character.get();
  Hero* hero = ActorRun::TheHero();
  // The events cover all characters, so others' debuffs are dropped here, as are positive buffs.
  if (!bearer || c != bearer || !debuff || debuff->isPositiveBuff || !hero || !hero->Alive()) return;
  // A hero who bears the mirror already has the debuff.
  if (bearer == hero) return;
  engine::GameObject* obj = engine::Templates::Instantiate(&debuff->gameObject());
  StatModifier* copy = obj ? obj->GetComponent<StatModifier>() : nullptr;
  if (!copy) {
    if (obj) engine::World::Get().Destroy(obj);
    return;
  }
  // The copy gets the debuff's current source, stat, duration and element, with the hero as
  // bearer, before Init and attachment.
  copy->SetSourceItem(debuff->sourceItem.get());
  copy->character = engine::Handle<Character>(hero);
  copy->statData = debuff->statData;
  copy->ticDuration = debuff->ticDuration;
  copy->element = debuff->element;
  copy->Init();
  hero->AddStatModifier(copy);
}

void BuffMirror::HandleCharacterTookDamage(Character* c, const Damage& /*dmg*/) {
  Hero* hero = ActorRun::TheHero();
  if (!c || c != character.get() || !hero || !hero->Alive()) return;
  // Either hand is enough, and who dealt the damage is not asked.
  if (CarriesUnmaking(hero->LeftHand()) || CarriesUnmaking(hero->RightHand()))
    hero->Die(Character::DeathReason::Unmake);
}

}  // namespace glyphrun
