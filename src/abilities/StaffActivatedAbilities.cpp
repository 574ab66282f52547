// The staffs: the armour price, the modifier recipe they share, and each staff's work.
#include "abilities/StaffActivatedAbilities.h"

#include <cmath>

#include "abilities/StaffStatMods.h"
#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterSpawning.h"
#include "actors/DebuffStatMod.h"
#include "actors/DotStatModifier.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "actors/StatModController.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ColorConstants.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

// ---- What every staff shares.

void ElementalWeaponAbility::ReadFields(const engine::TemplateFields& fields) {
  // The current value goes in as the fallback, so a template that names no price keeps the 5 of
  // the class.
  WeaponActivatedAbility::ReadFields(fields);
  armorCost = fields.Float("armorCost", armorCost);
}

// The test is "at least", so armour equal to the price is enough: with 5 armour and a price of 5
// the staff can fire, and SpendArmor then leaves 0.
bool ElementalWeaponAbility::IsEnabled() const {
  const Character* owner = WeaponOwner();
  return owner && owner->Armor >= armorCost;
}

// Subtracts with neither a test nor a lower limit, so the caller relies on IsEnabled having been
// asked before the activation.
void ElementalWeaponAbility::SpendArmor() const {
  if (Hero* hero = ActorRun::TheHero()) hero->Armor -= armorCost;
}

// An empty path means the staff has no such effect and is skipped without a log. The hero's
// position is read at the moment of the call, so a caller that also moves the hero must choose the
// order of the two.
void ElementalWeaponAbility::SpawnAtHero(const std::string& templatePath) const {
  const Hero* hero = ActorRun::TheHero();
  if (!hero || templatePath.empty()) return;
  Character* vfx = CharacterSpawning::Copy(
      Utils::LoadPrefab(templatePath), IntPosition(hero->PositionX, hero->PositionY, hero->PositionZ), this);
  if (vfx) (void)CharacterSpawning::AddToLevel(*vfx);
}

std::u16string ElementalWeaponAbility::DebuffFailText(const std::string& templatePath) const {
  return u"Could not instantiate debuff " + engine::Utf8ToUtf16(templatePath) + u" for super ability ";
}

// The product is rounded down before it becomes an integer: a stat of 2.55 gives 76.5 and so 76
// tics.
int32_t ElementalWeaponAbility::StatTics(std::u16string_view statId) const {
  return RunMath::Truncate(std::floor(ComputeStatWithId(statId) * 30.0f));
}

// The order of the steps matters: source item, then the named element, then the values, then Init,
// and only then the hero. Settings left empty keep what the template gave, except duration, which
// is written in either case, so a caller that leaves it out puts -1 into ticDuration.
DebuffStatMod* ElementalWeaponAbility::AddModifier(const std::string& templatePath,
                                                   const ModifierSettings& settings,
                                                   std::u16string_view failText) {
  Hero* hero = ActorRun::TheHero();
  const engine::Template* prefab = templatePath.empty() ? nullptr : Utils::LoadPrefab(templatePath);
  DebuffStatMod* mod = prefab ? ModifierTemplates::InstantiateDebuff(prefab, templatePath, this) : nullptr;
  if (!mod) {
    // Tested before the hero, so a template that makes nothing is logged even when there is no
    // hero to carry the modifier.
    Utils::LogError(std::u16string(failText) + ActorRun::ObjectText(*this), this);
    return nullptr;
  }
  if (!hero) {
    // The modifier already exists here but has nobody to sit on, so its whole object is destroyed
    // instead of being left in the world.
    engine::World::Get().Destroy(&mod->gameObject());
    return nullptr;
  }
  mod->SetSourceItem(myWeapon.get());
  if (settings.element) mod->element = *settings.element;
  mod->character = engine::Handle<Character>(hero);
  // Must come before statData is assigned from replacementStat, or the new base value would miss
  // statData, which is where berserk reads its percentage.
  if (settings.baseValue) mod->replacementStat.baseValue = *settings.baseValue;
  mod->statData = mod->replacementStat;
  if (settings.positive) mod->isPositiveBuff = *settings.positive;
  if (settings.damagePerPeriod) {
    // Only a burn has damage per period; for another kind of modifier the setting is passed over.
    if (auto* dot = dynamic_cast<DotStatModifier*>(mod)) dot->damagePerPeriod = *settings.damagePerPeriod;
  }
  if (!settings.durationAfterInit) mod->ticDuration = settings.duration;
  mod->Init();
  // Written after Init, this length replaces whatever Init may have put into ticDuration.
  if (settings.durationAfterInit) mod->ticDuration = settings.duration;
  // Comes last, so the hero receives a finished modifier. Init has already run by now, so a
  // modifier that listens for added debuffs, as the protection does, can already be listening when
  // it is put on itself.
  hero->AddStatModifier(mod);
  return mod;
}

void ReadFlashFields(const engine::TemplateFields& fields, ScreenFlash& flash) {
  flash.flashPercent = fields.Float("flashPercent", flash.flashPercent);
  // Set from the value just read, so the two percentages are equal after loading; changing the
  // order would leave the old one here.
  flash._flashPercent = flash.flashPercent;
  flash.flashSpeed = fields.Float("flashSpeed", flash.flashSpeed);
  ReadColorField(fields, "flashColour", flash.flashColour);
}

// ---- Aether: more reach and wider bullets.

void StaffActivatedAbilityAether::ReadFields(const engine::TemplateFields& fields) {
  ElementalWeaponAbility::ReadFields(fields);
  ActorFields::ReadPath(fields, "buff_range", buff_range);
  ActorFields::ReadPath(fields, "buff_bulletWidth", buff_bulletWidth);
  ActorFields::ReadPath(fields, "aetherPowerVfxPrefab", aetherPowerVfxPrefab);
}

SuperAbilityActivationState* StaffActivatedAbilityAether::ActivateAbility() {
  // One stat feeds both modifiers: a range_increase of 3 gives the range 3 and the bullet width 6.
  const float v = ComputeStatWithId(u"range_increase");
  // The only staff whose buffs last "debuff_duration".
  ModifierSettings s;
  s.element = ItemData::Element::AEther;
  s.duration = StatTics(u"debuff_duration");
  s.baseValue = v;
  (void)AddModifier(buff_range, s, DebuffFailText(buff_range));
  // Only the base value changes between the two calls; element and duration carry over in the same
  // settings.
  s.baseValue = 2 * v;
  (void)AddModifier(buff_bulletWidth, s, DebuffFailText(buff_bulletWidth));
  SpendArmor();
  SpawnAtHero(aetherPowerVfxPrefab);
  return WeaponActivatedAbility::ActivateAbility();
}

// ---- Fire: a super attack, the infernal burn and speed.

void StaffActivatedAbilityFire::ReadFields(const engine::TemplateFields& fields) {
  ElementalWeaponAbility::ReadFields(fields);
  moveSpeed = fields.Int("moveSpeed", moveSpeed);
  ActorFields::ReadPath(fields, "buffInfernalPrefab", buffInfernalPrefab);
  ActorFields::ReadPath(fields, "buffMoveSpeedPrefab", buffMoveSpeedPrefab);
  ReadAttack(fields, "superAttack", superAttack);
}

void StaffActivatedAbilityFire::Awake() {
  ElementalWeaponAbility::Awake();
  ResolveAttack(superAttack);
  // The handler captures this object, so the subscription is kept in order to release it in
  // OnDestroy.
  debuffReset_ = StatModController::OnDebuffReset.Subscribe(
      this, [this](Character* c, StatModifier* m) { HandleDebuffReset(c, m); });
}

void StaffActivatedAbilityFire::OnDestroy() {
  // Released before the base teardown, so that a later reset cannot call into a staff that is
  // going away.
  StatModController::OnDebuffReset.Unsubscribe(debuffReset_);
  ElementalWeaponAbility::OnDestroy();
}

int32_t StaffActivatedAbilityFire::ComputeBuffDuration() const {
  return StatTics(u"buff_duration");
}

// Takes the id from the first component that has one. The result is empty when the path is empty,
// the template does not load or no component carries an id.
std::u16string StaffActivatedAbilityFire::TemplateId(const std::string& path) const {
  const engine::Template* prefab = path.empty() ? nullptr : Utils::LoadPrefab(path);
  if (!prefab) return {};
  for (const engine::Template::ComponentEntry& entry : prefab->components) {
    if (entry.fields.Has("id")) return entry.fields.String("id");
  }
  return {};
}

void StaffActivatedAbilityFire::HandleDebuffReset(Character* /*character*/, StatModifier* debuff) const {
  // The event tells of other modifiers too, so only those made by this staff's weapon pass.
  // Without the myWeapon test a staff with no weapon would match a debuff with no source item,
  // since both pointers would be null.
  if (!debuff || !myWeapon || debuff->sourceItem.get() != myWeapon.get()) return;
  if (debuff->id == TemplateId(buffInfernalPrefab)) {
    // The lengths here must stay the same as those in ActivateAbility: a buff_duration of 5 gives
    // the burn 150 tics and the speed 75, both at the start and after a refresh.
    debuff->ticDuration = ComputeBuffDuration();
  } else if (debuff->id == TemplateId(buffMoveSpeedPrefab)) {
    debuff->ticDuration = ComputeBuffDuration() / 2;
  }
}

SuperAbilityActivationState* StaffActivatedAbilityFire::ActivateAbility() {
  // The super attack has to be in place before Attack starts the swing; HandleWeaponStateChange
  // puts the default one back when it is over.
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  // Both carry the staff's own element.
  ModifierSettings infernal;
  infernal.duration = ComputeBuffDuration();
  infernal.durationAfterInit = true;
  infernal.baseValue = ComputeStatWithId(u"attack_speed");
  // Rounded down to whole points: a dot_damage of 7.9 burns for 7 per period.
  infernal.damagePerPeriod = RunMath::Truncate(std::floor(ComputeStatWithId(u"dot_damage")));
  (void)AddModifier(buffInfernalPrefab, infernal, u"Could not instantiate InfernoBuff ");
  // Fresh settings, so the burn's base value and damage do not leak into the speed buff.
  ModifierSettings speed;
  speed.duration = ComputeBuffDuration() / 2;
  speed.durationAfterInit = true;
  speed.baseValue = static_cast<float>(moveSpeed);
  (void)AddModifier(buffMoveSpeedPrefab, speed, u"Could not instantiate Infernal speed buff ");
  SpendArmor();
  return WeaponActivatedAbility::ActivateAbility();
}

void StaffActivatedAbilityFire::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                        Weapon::State /*previousState*/) {
  if ((newState == Weapon::State::Waiting || newState == Weapon::State::Cooldown) && IsCurrent(superAttack)) {
    // The default attack goes back before the weapon's state is set. IsCurrent(superAttack) is
    // then false, so a state change reported back to this method cannot enter the branch again.
    SetAttack(defaultAttack, false);
    // No weapon cooldown after the super attack.
    weapon.SetState(Weapon::State::Waiting);
  } else if (newState == Weapon::State::Performing && applyBuffsOn == BuffApplyPhase::Perf) {
    // Reached by the default attack and the super attack alike, provided the template asks for
    // buffs in the performing phase.
    ApplyBuffs();
  }
}

// ---- Ice: frozen in place, untouchable by attackers.

void StaffActivatedAbilityIce::ReadFields(const engine::TemplateFields& fields) {
  ElementalWeaponAbility::ReadFields(fields);
  ActorFields::ReadPath(fields, "buffFrozenPrefab", buffFrozenPrefab);
  ActorFields::ReadPath(fields, "debuffMoveSpeedPrefab", debuffMoveSpeedPrefab);
  ActorFields::ReadPath(fields, "debuffAttackSpeedPrefab", debuffAttackSpeedPrefab);
  ActorFields::ReadPath(fields, "debuffWeaponSwapLock", debuffWeaponSwapLock);
}

// One settings object serves four modifiers and is altered between the calls, so the order of the
// lines decides what each one gets. The freeze and the slowed movement go first because they keep
// their templates' base values.
SuperAbilityActivationState* StaffActivatedAbilityIce::ActivateAbility() {
  ModifierSettings s;
  s.element = ItemData::Element::Ice;
  s.duration = StatTics(u"buff_duration");
  s.positive = true;
  (void)AddModifier(buffFrozenPrefab, s, DebuffFailText(buffFrozenPrefab));
  // Marks the next two as harmful. The flag has an effect beyond display:
  // BuffStaffProtectionStatMod cancels modifiers on its hero that are not positive and lets the
  // others through.
  s.positive = false;
  (void)AddModifier(debuffMoveSpeedPrefab, s, DebuffFailText(debuffMoveSpeedPrefab));
  s.baseValue = ATTACK_SPEED_DEBUFF;
  (void)AddModifier(debuffAttackSpeedPrefab, s, DebuffFailText(debuffAttackSpeedPrefab));
  // Both settings are cleared so that the swap lock keeps its template's own values; otherwise it
  // would inherit -10000 and the harmful mark.
  s.baseValue.reset();
  s.positive.reset();
  (void)AddModifier(debuffWeaponSwapLock, s, DebuffFailText(debuffWeaponSwapLock));
  SpendArmor();
  return WeaponActivatedAbility::ActivateAbility();
}

// ---- Poison: a super attack, berserk, and a red flash when the attack ends.

StaffActivatedAbilityPoison::StaffActivatedAbilityPoison() {
  // Only a default: ReadFlashFields runs later and can replace it with the template's colour.
  flash.flashColour = ColorConstants::red;
}

void StaffActivatedAbilityPoison::ReadFields(const engine::TemplateFields& fields) {
  ElementalWeaponAbility::ReadFields(fields);
  ActorFields::ReadPath(fields, "buffBerserkPrefab", buffBerserkPrefab);
  ReadAttack(fields, "superAttack", superAttack);
  ReadFlashFields(fields, flash);
}

void StaffActivatedAbilityPoison::Awake() {
  ElementalWeaponAbility::Awake();
  ResolveAttack(superAttack);
}

void StaffActivatedAbilityPoison::OnDestroy() {
  // The flash was started with this object as its effect, so it is stopped while the object is
  // still whole.
  flash.Stop(*this);
  ElementalWeaponAbility::OnDestroy();
}

SuperAbilityActivationState* StaffActivatedAbilityPoison::ActivateAbility() {
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  ModifierSettings s;
  s.element = ItemData::Element::Poison;
  s.duration = StatTics(u"buff_duration");
  // A percentage, applied by BuffStaffBerserkStatMod::Amplified: with 25, a hit of 10 grows by
  // ceil(2.5) = 3 to 13.
  s.baseValue = ComputeStatWithId(u"buff_damage_amplification");
  (void)AddModifier(buffBerserkPrefab, s, DebuffFailText(buffBerserkPrefab));
  SpendArmor();
  return WeaponActivatedAbility::ActivateAbility();
}

void StaffActivatedAbilityPoison::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                          Weapon::State /*previousState*/) {
  if ((newState == Weapon::State::Waiting || newState == Weapon::State::Cooldown) && IsCurrent(superAttack)) {
    // As with Fire, the default attack returns first, which makes the branch run once per super
    // attack and so start a single flash.
    SetAttack(defaultAttack, false);
    weapon.SetState(Weapon::State::Waiting);
    flash.Start(*this);
  } else if (newState == Weapon::State::Performing && applyBuffsOn == BuffApplyPhase::Perf) {
    ApplyBuffs();
  }
}

// ---- Stone: a jump back.

void StaffActivatedAbilityStone::ReadFields(const engine::TemplateFields& fields) {
  ElementalWeaponAbility::ReadFields(fields);
  dodgeAmount = fields.Int("dodgeAmount", dodgeAmount);
  ActorFields::ReadPath(fields, "dodgeVfxPrefab", dodgeVfxPrefab);
}

SuperAbilityActivationState* StaffActivatedAbilityStone::ActivateAbility() {
  // Must precede the jump, because the effect is placed at the hero's current position: from x 50
  // with a dodgeAmount of 10 the effect appears at 50 and the hero lands at 40.
  SpawnAtHero(dodgeVfxPrefab);
  // Always towards lower x, whichever way the hero faces.
  if (Hero* hero = ActorRun::TheHero()) hero->PositionX = RunMath::Sub(hero->PositionX, dodgeAmount);
  SpendArmor();
  if (Weapon* weapon = myWeapon.get()) {
    // The jump breaks off the attack in progress. The sprite is chosen again afterwards, so that
    // it follows the interrupted weapon and not the swing.
    weapon->Interrupt();
    weapon->UpdateSelectedSprite();
  }
  return WeaponActivatedAbility::ActivateAbility();
}

// ---- Vigor: the next debuff is cancelled.

void StaffActivatedAbilityVigor::ReadFields(const engine::TemplateFields& fields) {
  ElementalWeaponAbility::ReadFields(fields);
  ActorFields::ReadPath(fields, "buffProtectionPrefab", buffProtectionPrefab);
  ActorFields::ReadPath(fields, "protectionVfxPrefab", protectionVfxPrefab);
}

SuperAbilityActivationState* StaffActivatedAbilityVigor::ActivateAbility() {
  // Neither base value nor positive mark is named, so the template's stay. The protection ends
  // when its time is up or earlier, with the first harmful modifier it cancels.
  ModifierSettings s;
  s.element = ItemData::Element::Vigor;
  s.duration = StatTics(u"buff_duration");
  (void)AddModifier(buffProtectionPrefab, s, DebuffFailText(buffProtectionPrefab));
  SpendArmor();
  SpawnAtHero(protectionVfxPrefab);
  return WeaponActivatedAbility::ActivateAbility();
}

}  // namespace glyphrun
