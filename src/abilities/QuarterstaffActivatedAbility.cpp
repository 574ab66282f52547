// The quarterstaff's dash and the report of its super hits.
#include "abilities/QuarterstaffActivatedAbility.h"

#include <algorithm>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/CharacterSpawning.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "engine/TemplateFields.h"
#include "events/legacy/CompoundShieldEventController.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

// Moves the hero and starts a special swing when the quarterstaff's ability is used. Activation
// runs the base class first, then sets the hero on the dash's landing cell, then switches the
// weapon to superAttack and starts it, so the swing begins from the new position. The switch lasts
// until the weapon's state change reports it at rest. Meanwhile a listener on the damage event
// shared by all characters passes this staff's hits on to the compound shield event.
void QuarterstaffActivatedAbility::ReadFields(const engine::TemplateFields& fields) {
  WeaponActivatedAbility::ReadFields(fields);
  ReadAttack(fields, "superAttack", superAttack);
  ActorFields::ReadPath(fields, "dashVfxPrefab", dashVfxPrefab);
}

void QuarterstaffActivatedAbility::Awake() {
  WeaponActivatedAbility::Awake();
  ResolveAttack(superAttack);
  Character::OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
}

void QuarterstaffActivatedAbility::OnDestroy() {
  // The subscription is owned by this component and ends with it.
  WeaponActivatedAbility::OnDestroy();
}

SuperAbilityActivationState* QuarterstaffActivatedAbility::ActivateAbility() {
  (void)WeaponActivatedAbility::ActivateAbility();
  Dash();
  SetAttack(superAttack, false);
  if (Weapon* weapon = myWeapon.get()) weapon->Attack(WeaponOwner(), true);
  return nullptr;
}

// Multiplying by e turns "further ahead" into "greater" for both directions, so the same
// comparisons serve left and right. With the hero at 10, looking right with range 7, a target at
// 20 cuts the dash from 15 to 13; a target at 14 would give 7, behind the hero, so he stays at 10.
int32_t QuarterstaffActivatedAbility::ComputeDashX(int32_t heroX, bool lookingRight, std::optional<int32_t> targetX,
                                                   int32_t weaponRange, int32_t heroLimitX, int32_t cameraX) {
  const int64_t e = lookingRight ? 1 : -1;
  int64_t x = heroX + MAX_DASH_AMOUNT * e;
  if (targetX) {
    const int64_t inRange = *targetX - e * weaponRange;
    if (e * x > e * inRange) x = inRange;
    if (e * x < e * heroX) x = heroX;
  }
  // The limits come after the target rule and win over it: with the camera at 40, a leftward dash
  // to 3 stops at 6.
  if (lookingRight) {
    x = std::min<int64_t>(x, heroLimitX);
  } else {
    x = std::max<int64_t>(x, static_cast<int64_t>(cameraX) - CAMERA_LEFT_MARGIN);
  }
  return static_cast<int32_t>(std::clamp<int64_t>(x, INT32_MIN, INT32_MAX));
}

void QuarterstaffActivatedAbility::Dash() {
  Hero* hero = ActorRun::TheHero();
  Level* level = ActorRun::TheLevel();
  const Weapon* weapon = myWeapon.get();
  if (!hero || !level || !weapon) return;
  const bool right = hero->lookDirection == Character::LookDirection::Right;
  const HeroAI* ai = hero->AI();
  const Enemy* target = ai ? ai->targetEnemy.get() : nullptr;
  const std::optional<int32_t> targetX = target ? std::optional<int32_t>(target->PositionX) : std::nullopt;
  hero->PositionX =
      ComputeDashX(hero->PositionX, right, targetX, weapon->range, level->heroLimitX, level->gameCamera().PositionX);
  // The hero's lane moves towards the target's by at most two.
  if (target) hero->PositionZ += std::clamp(target->PositionZ - hero->PositionZ, -2, 2);
  // The hero has already moved, so the effect appears where the dash lands.
  if (dashVfxPrefab.empty()) return;
  Character* vfx = CharacterSpawning::Copy(Utils::LoadPrefab(dashVfxPrefab),
                                           IntPosition(hero->PositionX, hero->PositionY, hero->PositionZ), this);
  if (vfx && CharacterSpawning::AddToLevel(*vfx)) {
    if (AsciiSprite* sprite = vfx->mySprite.get()) sprite->SetFlipX(!right);
  }
}

void QuarterstaffActivatedAbility::HandleWeaponStateChange(Weapon& /*weapon*/, Weapon::State newState,
                                                           Weapon::State /*previousState*/) {
  (void)EndSuperAttackOnRest(newState, superAttack);
}

void QuarterstaffActivatedAbility::HandleUnequipped(Character* character, Weapon* weapon) {
  WeaponActivatedAbility::HandleUnequipped(character, weapon);
  RemoveAllAddedBuffs();
}

// The event fires for any character and any weapon, so both tests are needed: superAttack must be
// the current attack and the bullet must come from this very staff. Damage without a bullet is
// ignored.
void QuarterstaffActivatedAbility::HandleCharacterGoingToTakeDamage(Character* /*character*/, Damage& damage) const {
  if (!IsCurrent(superAttack)) return;
  const Bullet* bullet = damage.bullet.get();
  if (!bullet || !myWeapon || bullet->weapon() != myWeapon.get()) return;
  CompoundShieldEventController::ReportQuarterstaffStunned();
}

}  // namespace glyphrun
