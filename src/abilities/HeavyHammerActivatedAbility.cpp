// The hammer's super hits, their crits and the armour fatigue they leave.
#include "abilities/HeavyHammerActivatedAbility.h"

#include <cmath>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "items/Item.h"

namespace glyphrun {

void HeavyHammerActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
  ActorFields::ReadPath(fields, "fatigueDebuffPrefab", fatigueDebuffPrefab);
}

void HeavyHammerActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
  // Both events are raised for characters in general, not just this hammer's targets, so the
  // handlers must do their own filtering.
  goingToTakeDamage_ = Character::OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
  tookDamage_ = Character::OnCharacterTookDamage.Subscribe(this, [this](Character* c, const Damage& d) {
    // The taker raises its own record of the hit: marking it critical shows in its floating text.
    HandleCharacterTookDamage(c, const_cast<Damage&>(d));
  });
}

void HeavyHammerActivatedAbility::OnDestroy() {
  // The callbacks hold this object's pointer, so both must be gone before the component is.
  Character::OnCharacterGoingToTakeDamage.Unsubscribe(goingToTakeDamage_);
  Character::OnCharacterTookDamage.Unsubscribe(tookDamage_);
  WeaponActivatedAbility::OnDestroy();
}

SuperAbilityActivationState* HeavyHammerActivatedAbility::ActivateAbility() {
  // The super attack must be in place before the swing starts, because both damage handlers act
  // only while it is the current one.
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  return WeaponActivatedAbility::ActivateAbility();
}

void HeavyHammerActivatedAbility::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                          Weapon::State /*previousState*/) {
  (void)EndSuperAttackOnRest(newState, superAttack);
}

void HeavyHammerActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  RemoveAllAddedBuffs();
}

void HeavyHammerActivatedAbility::HandleCharacterGoingToTakeDamage(Character* /*character*/, Damage& damage) const {
  // There is no owner test here: while the super attack is current, a hit from anyone gets the
  // tag. One that already carries it is left alone, so the tag is not doubled.
  if (!IsCurrent(superAttack) || damage.tags.Contains(u"super")) return;
  // The hit gets a list of its own: a bullet's list would keep the tag after the swing.
  damage.tags = TagList(damage.tags.items());
  damage.tags.push_back(u"super");
}

void HeavyHammerActivatedAbility::HandleCharacterTookDamage(Character* character, Damage& damage) {
  // A hit that took nothing off leaves no crit and no fatigue. The owner test that follows keeps
  // hits dealt by others out.
  if (!IsCurrent(superAttack) || !character || damage.amount <= 0) return;
  const Character* owner = WeaponOwner();
  if (!myWeapon || !owner || damage.Owner.get() != owner) return;
  damage.isCritical = true;
  // Added to whatever multiplier the hit already carries, so an earlier critical bonus is kept.
  damage.criticalMultiplier += 1;
  (void)AddDebuff(*character, fatigueDebuffPrefab);
}

DebuffStatMod* HeavyHammerActivatedAbility::AddDebuff(Character& target, const std::string& templatePath) {
  if (!target.Alive()) return nullptr;
  // An empty path counts as a failed template and is logged below, whereas a dead target returns
  // quietly.
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* debuff = prefab ? ModifierTemplates::InstantiateDebuff(prefab, templatePath, this) : nullptr;
  if (!debuff) {
    Utils::LogError(u"Could not instantiate debuff " + engine::Utf8ToUtf16(templatePath) + u" for super ability " +
                        ActorRun::ObjectText(*this),
                    this);
    return nullptr;
  }
  debuff->SetSourceItem(myWeapon.get());
  debuff->character = engine::Handle<Character>(&target);
  // Seconds become tics at 30 each, rounded down: 2.55 seconds give 76 tics.
  debuff->ticDuration = static_cast<int32_t>(std::floor(ComputeStatWithId(u"armor_fatigue_duration") * 30.0f));
  debuff->element = ItemData::Element::Stone;
  float rate = target.armorPerSecond;
  // The rate is read before this debuff is added, with the target's present modifiers counted in.
  if (StatModController* controller = target.statModController.get()) rate = controller->ModArmorPerSecond(rate);
  ItemData::Stat stat = debuff->replacementStat;
  // The negative divisor turns the power into a loss: a rate of 4 with power 50 gives -2.
  stat.baseValue = rate * ComputeStatWithId(u"armor_fatigue_power") / -100.0f;
  debuff->replacementStat = stat;
  // Both stat fields get the same value, and everything is filled in before Init and before the
  // target receives the debuff.
  debuff->statData = stat;
  debuff->Init();
  target.AddStatModifier(debuff);
  return debuff;
}

float HeavyHammerActivatedAbility::CalculateArmorLostToFatigue(const Character& targetCharacter, float armorToGain) {
  const StatModController* controller = targetCharacter.statModController.get();
  if (!controller || controller->debuffs.empty()) return 0;
  // Each stack is judged by its first modifier, and empty stacks are passed over. The first
  // fatigue found settles the result, even when its source is no longer a hammer, which gives 0.
  for (const StatModController::Stack& stack : controller->debuffs) {
    const StatModifier* first = stack.empty() ? nullptr : stack.front().get();
    if (!first || first->id != FATIGUE_ID) continue;
    const Item* source = first->sourceItem.get();
    const auto* hammer = source ? source->gameObject().GetComponent<HeavyHammerActivatedAbility>() : nullptr;
    if (!hammer) return 0;
    // Power 50 on a gain of 7 makes 3.5, so 3 is lost. The power is computed from the hammer now,
    // not stored with the debuff.
    return std::floor(hammer->ComputeStatWithId(u"armor_fatigue_power") / 100.0f * armorToGain);
  }
  return 0;
}

}  // namespace glyphrun
