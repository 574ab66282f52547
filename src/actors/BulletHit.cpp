// A bullet's hit: building the Damage with talents, modifiers and the critical roll, and
// resolving it on a target in the fixed order (bonus damage, modifier hooks, critical
// multiplier, debuffs, the target's own hit, shake and slow motion, pushback, lifesteal,
// instant kill, impact sound). Draws of the level's source come in that order too.
#include <algorithm>
#include <climits>
#include <map>

#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/SlowMotion.h"
#include "actors/StatModController.h"
#include "actors/Weapon.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/SfxController.h"
#include "render/effects/CameraShake.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Each struck target goes through CreateDamage and then InflictDamageTo, which passes the Damage
// to the target and the follow-up steps. The critical chance and multiplier live on the bullet
// between the steps, where event listeners can reach them. Two flags last for the bullet's whole
// life, returns to the start included: one limits shake and slow motion to the first damaging hit,
// the other allows one successful lifesteal. EstimateDamageTo stands apart and makes no roll of
// its own.
void PlaySfx(std::u16string_view sfxId) {
  if (SfxController* sfx = SfxController::singleton()) (void)sfx->Play(sfxId);
}

// Each call takes a number from the level's source, so adding, dropping or moving a call shifts
// every later result.
double Roll() {
  return Level::RNG().NextDouble() * 100.0;
}

}  // namespace

Damage Bullet::CreateDamage() {
  Damage damage;
  damage.Owner = Owner;
  damage.bullet = engine::Handle<Bullet>(this);
  damage.amount = damageAmount;
  damage.tags = TagList::Share(tags);
  damage.type = Damage::Type::Ranged;

  if (Weapon* w = weapon()) {
    Character* owner = w->Owner.get();
    if (owner && owner->talentTree) damage.amount = RunMath::Add(damage.amount, owner->TalentInt(u"damage"));
    criticalChance = owner ? owner->TalentFloat(u"crit_chance") : 0.0f;
    w->ForEachStatModController(
        [this](StatModController& c) { criticalChance = c.ModCriticalChance(criticalChance); });
    // Raised before the roll, so a listener can still change criticalChance on the bullet. The
    // value is worked out afresh for each Damage.
    OnCritGoingToRoll.Raise(this);
    if (criticalChance > 0 && Roll() <= criticalChance) {
      criticalMultiplier = 1 + (owner ? owner->TalentFloat(u"crit_mult") : 0.0f);
      float m = 0;
      w->ForEachStatModController([&m](StatModController& c) { m = c.ModCriticalMultiplier(m); });
      // Modifiers start from 0, which stands for none, and only their part above 1 is added. A
      // talent of 0.5 and a modifier of 2 give 1 + 0.5 + 1 = 2.5.
      if (m > 0) criticalMultiplier += m - 1;
      OnBaseCritMultiplierAssigned.Raise(this);
      damage.isCritical = true;
      // Copied after the event so that listeners' changes count; the floor of 1 keeps a critical
      // hit from being weaker than a plain one.
      damage.criticalMultiplier = std::max(criticalMultiplier, 1.0f);
    }
  }

  // The hit carries the bullet's own list, so once added the tag stays for every later hit;
  // adding it once is enough.
  if (remainingPierces > 0) AddTag(u"pierce");
  return damage;
}

void Bullet::InflictDamageTo(Damage& damage, Character& actor) {
  Weapon* w = weapon();
  if (actor.IsInvulnerable()) {
    // Only the amount is cleared. Debuffs, pushback and the impact sound still follow.
    damage.amount = 0;
  } else {
    damage.AddBonusDamageForCharacter(actor, bonusDamage, bonusDamageTo);
    if (w)
      w->ForEachStatModController([&damage, &actor](StatModController& c) { c.ModDamage(damage, &actor); });
  }
  // Comes after the bonus and the modifier hooks, so their gains are multiplied too. Immunity also
  // clears the flag, and the shake and slow motion below then use the normal values.
  if (damage.amount > 0 && damage.isCritical) {
    if (actor.IsImmuneTo(u"critical")) {
      damage.isCritical = false;
    } else {
      damage.amount =
          engine::Mathf::RoundToInt(damage.criticalMultiplier * static_cast<float>(damage.amount));
    }
  }
  // Debuffs go on before the damage, so a target that this very hit kills still receives them.
  if (!statModifiersToApply.empty() && actor.Alive()) ApplyModifiersTo(actor);

  actor.InflictDamage(damage);
  DidDamageCharacter(damage, actor);

  if (!slowMotionDone_ && damage.amount > 0) {
    // Set by the first damaging hit even if its shake and slow motion are 0; a later critical hit
    // of this bullet then shows neither.
    slowMotionDone_ = true;
    const float shake = damage.isCritical ? criticalCamShakeAmount : normalCamShakeAmount;
    if (shake > 0) CameraShake::ShakeCamera(shake, camShakeDuration);
    const float dip = damage.isCritical ? criticalSloMoDuration : normalSloMoDuration;
    if (dip > 0) {
      if (SlowMotion* slowMotion = SlowMotion::singleton()) slowMotion->Add(dip);
    }
  }

  if (pushback != 0 && !actor.HasTag(u"unpushable")) ApplyPushback(actor);
  TryLifesteal(damage);
  (void)EvaluateInstaKill(w, actor, damage);
  PlaySfx(impactSfx);
}

void Bullet::ApplyModifiersTo(Character& actor) {
  Weapon* w = weapon();
  // Modifiers given in this hit, by id: a second one of an id lengthens the first.
  std::map<std::u16string, engine::Handle<StatModifier>, std::less<>> applied;
  for (size_t i = 0; i < statModifiersToApply.size(); ++i) {
    StatModifier* prototype = statModifiersToApply[i].get();
    if (!prototype) continue;
    // Two prototypes of one id with 30 and 20 tics give a single modifier of 50. If the first is
    // already gone, the second is dropped.
    if (auto it = applied.find(prototype->id); it != applied.end()) {
      if (StatModifier* earlier = it->second.get())
        earlier->ticDuration = RunMath::Add(earlier->ticDuration, prototype->ticDuration);
      continue;
    }
    engine::GameObject* copyObject = engine::Templates::Instantiate(&prototype->gameObject());
    StatModifier* copy = copyObject ? copyObject->GetComponent<StatModifier>() : nullptr;
    if (!copy) {
      if (copyObject) engine::World::Get().Destroy(copyObject);
      continue;
    }
    copy->id = prototype->id;
    copy->ticDuration = prototype->ticDuration;
    copy->abilityData = prototype->abilityData;
    copy->statData = prototype->statData;
    copy->character = engine::Handle<Character>(&actor);
    copy->sourceItem = engine::Handle<Item>(w);
    if (w) copy->element = w->element;
    copy->cleansable = true;
    applied.emplace(copy->id, engine::Handle<StatModifier>(copy));
    // Init runs only after id, duration, target and source are filled in, so it can rely on them.
    copy->Init();
    actor.AddStatModifier(copy);
  }
}

void Bullet::ApplyPushback(Character& actor) {
  // Raised before pushback is read, so listeners can still change it for this hit.
  OnAboutToApplyKnockback.Raise(this);
  int64_t push = pushback;
  if (IsMirroredFromDefaultFacing()) push = -push;
  if (push <= 0) {
    actor.PositionX = RunMath::Add(actor.PositionX, static_cast<int32_t>(std::max<int64_t>(push, INT32_MIN)));
    return;
  }
  const Level* run = ActorRun::TheLevel();
  const int64_t limit = run ? run->GetEnemyLimitX(&actor) : INT32_MAX;
  const int64_t destination = std::min<int64_t>(static_cast<int64_t>(actor.PositionX) + push, limit);
  // Only pushes to the right are limited. At 10 with a push of 5 and a limit of 12 the target
  // stops at 12; one already at 14 stays there and is not pulled back.
  if (destination > actor.PositionX) actor.PositionX = static_cast<int32_t>(destination);
}

void Bullet::TryLifesteal(const Damage& damage) {
  Weapon* w = weapon();
  if (damage.amount <= 0 || !w || lifestealDone_) return;
  Character* thief = Owner.get();
  float chance = thief && thief->talentTree ? thief->TalentFloat(u"lifesteal") : 0.0f;
  w->ForEachStatModController([&chance](StatModController& c) { chance = c.ModChanceToLifesteal(chance); });
  // Drawn even when the chance is 0, so the random sequence doesn't depend on the thief's
  // lifesteal.
  const double roll = Roll();
  if (!(chance > 0 && chance >= roll)) return;
  lifestealDone_ = true;
  if (!thief) return;
  Damage heal;
  // A chance above 100 always heals, and the excess is the chance of a second point: at 130, a
  // roll below 30 heals 2.
  heal.amount = chance > 100 && roll < chance - 100.0 ? 2 : 1;
  heal.tags = {u"lifesteal"};
  heal.Owner = engine::Handle<Character>(thief);
  thief->ApplyHeal(heal);
  PlaySfx(u"life_gain");
}

// Bosses are exempt unless the objective is active, and one id is exempt even then. The resist
// roll is drawn only after the unmake roll has succeeded, and only for a target with a modifier
// controller.
bool Bullet::EvaluateInstaKill(Weapon* firingWeapon, Character& actor, Damage& damage) {
  if (actor.HasTag(u"boss")) {
    if (actor.id.find(u"dysangelos") != std::u16string::npos) return false;
    const EventController* events = EventController::instance();
    if (!events || !events->IsObjectiveActive(u"unmake_boss")) return false;
  }
  Character* owner = firingWeapon ? firingWeapon->Owner.get() : nullptr;
  if (!owner || !owner->talentTree) return false;
  const float chance = owner->TalentFloat(u"unmake");
  if (chance <= 0 || Roll() > chance) return false;
  if (StatModController* controller = actor.statModController.get()) {
    if (Roll() <= controller->ModUnmakeResist(0)) return false;
  }
  PlaySfx(u"insta_kill");
  actor.Die(DeathReason::Unmake, &damage);
  actor.deathDurationTics = 0;
  AchievementController::singleton().ReportInstaKilledFoe(actor);
  return true;
}

// Starts from the weapon's base damage, not the bullet's own amount, and leaves out critical hits
// and evasion. The modifier hooks run on a scratch Damage, and the target is not hit.
int32_t Bullet::EstimateDamageTo(Weapon& firingWeapon, Character& actor) {
  if (actor.IsInvulnerable()) return 0;
  Damage scratch;
  scratch.amount = firingWeapon.baseDamage;
  if (Character* owner = firingWeapon.Owner.get(); owner && owner->talentTree)
    scratch.amount = RunMath::Add(scratch.amount, owner->TalentInt(u"damage"));
  scratch.AddBonusDamageForCharacter(actor, bonusDamage, bonusDamageTo);
  firingWeapon.ForEachStatModController(
      [&scratch, &actor](StatModController& c) { c.ModDamage(scratch, &actor); });
  return scratch.amount;
}

}  // namespace glyphrun
