// Pocket sand: the moved exit, the hero's damage buff and the interrupted casts.
#include "abilities/ShovelActivatedAbility.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/ModifierTemplates.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"

namespace glyphrun {

// Throws the shovel's super attack from a shifted exit and handles what follows from it.
// Activation selects the attack, moves the projectile exit and starts the throw; the weapon's
// state changes then add the hero's buff on entering Performing and put the exit back once the
// super attack ends. Separately, a listener on damage taken looks for the super bullet and delays
// the cast of the foe it hit.
void ShovelActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
  ActorFields::ReadPath(fields, "damageBuff", damageBuff);
}

void ShovelActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
  // Recorded before any activation shifts the exit, since this value is what the end of the super
  // attack restores.
  if (const Weapon* weapon = myWeapon.get()) defaultProjectileExitX = weapon->projectileExit.x;
  Character::OnCharacterTookDamage.Subscribe(this,
                                             [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

SuperAbilityActivationState* ShovelActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) {
    // Set from the recorded default, not added to the present value, so repeated activations don't
    // add up: a default of 2 gives 10 each time.
    weapon->projectileExit.x = defaultProjectileExitX + SUPER_EXIT_OFFSET_X;
    weapon->Attack(WeaponOwner(), true);
  }
  return nullptr;
}

void ShovelActivatedAbility::HandleWeaponStateChange(Weapon& weapon, Weapon::State newState,
                                                     Weapon::State /*previousState*/) {
  if (EndSuperAttackOnRest(newState, superAttack)) weapon.projectileExit.x = defaultProjectileExitX;
  if (newState == Weapon::State::Performing && IsCurrent(superAttack)) AddDamageBuff();
}

void ShovelActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  RemoveAllAddedBuffs();
}

void ShovelActivatedAbility::AddDamageBuff() {
  Hero* hero = ActorRun::TheHero();
  if (!IsLiving(hero) || damageBuff.empty()) return;
  DebuffStatMod* buff = ModifierTemplates::InstantiateDebuff(Utils::LoadPrefab(damageBuff), damageBuff, this);
  if (!buff) return;
  // The source, character and stat are filled in before Init and before the hero receives the
  // buff.
  buff->SetSourceItem(myWeapon.get());
  buff->character = engine::Handle<Character>(hero);
  buff->statData = buff->replacementStat;
  buff->Init();
  hero->AddStatModifier(buff);
}

void ShovelActivatedAbility::HandleCharacterTookDamage(Character* character, const Damage& damage) {
  const Bullet* bullet = damage.bullet.get();
  if (!bullet || bullet->id != SUPER_BULLET_ID) return;
  auto* foe = dynamic_cast<Enemy*>(character);
  if (!foe || foe->CurrentState() != Enemy::State::Attacking) return;
  Weapon* weapon = foe->weapon.get();
  if (!weapon || !weapon->IsCasting()) return;
  // The count has to climb back through 15 tics before it reaches 0 again, which is the delay.
  weapon->SetStateElapsedTics(-INTERRUPT_SETBACK_TICS);
  OnPocketSandInterrupting.Raise(foe, damage);
}

}  // namespace glyphrun
