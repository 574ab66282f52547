// The body's attack cycle, its weapon and pose swaps, the knock-back and poison of its reveal,
// and the lamp it stands in for: hit points, armour and every hit go to the lamp.
#include "content/act2/bosses/DjinnBody.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Damage.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/DjinnLamp.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

enum Part {
  POISON,
  AETHER,
  AETHER2,
  POISON_CAST,
  POISON_PERF,
  AETHER_CAST,
  AETHER_PERF,
  AETHER2_CAST,
  AETHER2_PERF
};
// The order is fixed by Awake: the first three keys name weapons and the next six name poses, read
// at i + 3, so key 3 belongs to poisonCast.
constexpr const char* PART_KEYS[9] = {"poisonWeapon", "aetherWeapon", "aetherWeapon2",
                                      "poisonCast",   "poisonPerf",   "aetherCast",
                                      "aetherPerf",   "aether2Cast",  "aether2Perf"};

// An empty hand gives false, and a single shield tag is enough to rule a weapon out. A hero with a
// shield and a sword therefore counts as armed through the sword hand, one with two shields does
// not.
bool HoldsNonShield(const Weapon* hand) {
  if (!hand) return false;
  for (const auto& tag : hand->tags) {
    if (tag == u"shield") return false;
  }
  return true;
}

}  // namespace

void DjinnBody::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  // Only the child names are kept here; Awake looks the children up and turns them into handles.
  for (int i = 0; i < 9; ++i) partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  ActorFields::ReadPath(fields, "poisonDebuff", poisonDebuff);
  poisonDuration = fields.Int("poisonDuration", poisonDuration);
  knockbackDistance = fields.Int("knockbackDistance", knockbackDistance);
  aetherAttacks = fields.Int("aetherAttacks", aetherAttacks);
  aetherAttacksDone = fields.Int("aetherAttacksDone", aetherAttacksDone);
}

void DjinnBody::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  engine::Handle<Weapon>* weapons[3] = {&poisonWeapon, &aetherWeapon, &aetherWeapon2};
  for (int i = 0; i < 3; ++i) *weapons[i] = BossParts::Find<Weapon>(root, partPaths_[i], PART_KEYS[i]);
  engine::Handle<AsciiSprite>* poses[6] = {&poisonCast, &poisonPerf,  &aetherCast,
                                           &aetherPerf, &aether2Cast, &aether2Perf};
  for (int i = 0; i < 6; ++i) {
    *poses[i] = BossParts::Find<AsciiSprite>(root, partPaths_[i + 3], PART_KEYS[i + 3]);
    if (AsciiSprite* sprite = poses[i]->get()) sprite->Load();
  }
  // All three weapons get their owner and abilities now, so that SetBehavior only has to swap
  // handles during the fight.
  for (auto* w : weapons) {
    if (Weapon* held = w->get()) {
      held->Owner = engine::Handle<Character>(this);
      held->LoadAbilities();
    }
  }
  // The handler captures this and is told of other characters' hits as well, which it filters out.
  // OnDestroy must end the subscription, or the event would call into a destroyed body.
  goingToTakeDamage_ = OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
}

void DjinnBody::Start() {
  Enemy::Start();
  const DjinnLamp* lamp = djinnLamp.get();
  // The lamp's first summons gives a body that makes only the final attack and leaves. Later
  // bodies begin with the reveal and go through the whole cycle. This relies on the lamp being
  // linked before Start runs.
  SetBehavior(lamp && lamp->CurrentBehavior() == DjinnLamp::Behavior::FirstBody ? Behavior::FinalAttack
                                                                                : Behavior::Reveal);
}

void DjinnBody::OnDestroy() {
  OnCharacterGoingToTakeDamage.Unsubscribe(std::exchange(goingToTakeDamage_, {}));
  Enemy::OnDestroy();
}

// Swaps the weapon together with its two poses, puts the weapon back to Waiting and restarts the
// clock. Attacking may thus follow Attacking and still play from its beginning.
void DjinnBody::SetBehavior(Behavior newBehavior) {
  auto take = [this](const engine::Handle<Weapon>& w, const engine::Handle<AsciiSprite>& cast,
                     const engine::Handle<AsciiSprite>& perf) {
    weapon = w;
    attackCastSprite = cast;
    attackPerfSprite = perf;
    if (Weapon* held = w.get()) held->SetState(Weapon::State::Waiting);
  };
  switch (newBehavior) {
    case Behavior::FinalAttack:
      take(aetherWeapon2, aether2Cast, aether2Perf);
      break;
    case Behavior::Attacking:
      take(aetherWeapon, aetherCast, aetherPerf);
      break;
    case Behavior::Reveal:
      take(poisonWeapon, poisonCast, poisonPerf);
      break;
  }
  behavior_ = newBehavior;
  behaviorElapsedTics = 0;
}

void DjinnBody::LinkLamp(DjinnLamp& lamp) {
  djinnLamp = engine::Handle<DjinnLamp>(&lamp);
  lampLinked_ = true;
}

void DjinnBody::UpdateTic() {
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  const DjinnLamp* lamp = djinnLamp.get();
  // A body outliving its lamp would copy hit points below 1 for ever and hold the run open.
  if (lampLinked_ && Alive() && (!lamp || !lamp->Alive())) Die(DeathReason::LifetimeEnded);
  Enemy::UpdateTic();
  const Weapon* w = weapon.get();
  // Added up in 64 bits, as three int32_t values could overflow. A cast of 10, a performance of 5
  // and a cooldown of 20 make 35, so the behaviour ends on tic 36; without a weapon the length is
  // 0 and it ends on tic 1.
  const int64_t length = w ? static_cast<int64_t>(w->GetCastTics()) + w->GetPerfTics() + w->GetCooldown() : 0;
  behaviorDuration = static_cast<int32_t>(std::clamp<int64_t>(length, INT32_MIN, INT32_MAX));
  // Comes before EndBehavior, which may swap the poison weapon whose state RevealTic reads.
  if (behavior_ == Behavior::Reveal) RevealTic();
  if (Alive() && behaviorElapsedTics > behaviorDuration) EndBehavior();
}

void DjinnBody::RevealTic() {
  const Weapon* w = weapon.get();
  DjinnLamp* lamp = djinnLamp.get();
  Hero* hero = ActorRun::TheHero();
  // Only the first tic of the weapon's performance passes, so one reveal knocks the hero back at
  // most once.
  if (!w || !lamp || !hero || !w->IsPerforming() || w->StateElapsedTics() != 0) return;
  // With the lamp at 100 and a distance of 43, a hero at 57 or further left escapes and one at 58
  // is caught. A hero to the right of the lamp is caught too.
  if (static_cast<int64_t>(hero->PositionX) <= static_cast<int64_t>(lamp->PositionX) - knockbackDistance)
    return;
  // The start of the arc: the lamp's CarryHero measures every step from these two values, so they
  // are set before the behaviour changes.
  lamp->recoverHeroStartX = hero->PositionX;
  lamp->recoverHeroStartY = hero->PositionY;
  lamp->SetBehavior(DjinnLamp::Behavior::KnockBack);
  // Reached only by a hero who was knocked back; one with empty hands or nothing but shields is
  // spared the poison.
  if (HoldsNonShield(hero->RightHand()) || HoldsNonShield(hero->LeftHand()))
    (void)ApplyDebuff(poisonDebuff, *hero, poisonDuration);
}

// Moves the cycle on: Reveal, then Attacking with its repetitions, then FinalAttack, then death.
void DjinnBody::EndBehavior() {
  switch (behavior_) {
    case Behavior::FinalAttack:
      Die(DeathReason::LifetimeEnded);
      // Hands the turn back to the lamp, whose defensive pause ends in the next summons. A dead
      // lamp is left as it is.
      if (DjinnLamp* lamp = djinnLamp.get(); lamp && lamp->Alive())
        lamp->SetBehavior(DjinnLamp::Behavior::Defensive);
      break;
    case Behavior::Attacking:
      // With the default of 6 the count goes from 0 to 6 in six repeats, so the body makes seven
      // aether attacks before the final one.
      if (aetherAttacksDone < aetherAttacks) {
        aetherAttacksDone = RunMath::Add(aetherAttacksDone, 1);
        SetBehavior(Behavior::Attacking);
      } else {
        SetBehavior(Behavior::FinalAttack);
      }
      break;
    case Behavior::Reveal:
      SetBehavior(Behavior::Attacking);
      break;
  }
}

DebuffStatMod* DjinnBody::ApplyDebuff(const std::string& templatePath, Character& targetCharacter,
                                      int32_t duration) {
  // The modifier takes the element of the weapon in use at this moment, or none when there is no
  // weapon.
  Weapon* w = weapon.get();
  return BossParts::ApplyDebuff(templatePath, *this, w, targetCharacter, duration,
                                w ? std::optional(w->element) : std::nullopt);
}

// The lamp's values replace the body's own, so the body never computes hit points while a lamp
// exists; without one the usual enemy rules apply.
void DjinnBody::UpdateHitpoints() {
  if (const DjinnLamp* lamp = djinnLamp.get()) {
    SetHitpoints(lamp->Hitpoints());
    MaxHitpoints = lamp->MaxHitpoints;
    return;
  }
  Enemy::UpdateHitpoints();
}

void DjinnBody::UpdateArmor() {
  if (const DjinnLamp* lamp = djinnLamp.get()) {
    Armor = lamp->Armor;
    return;
  }
  Enemy::UpdateArmor();
}

void DjinnBody::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (character != this) return;
  DjinnLamp* lamp = djinnLamp.get();
  if (!lamp || !lamp->Alive()) return;
  // The hit is passed on before it is set to zero; the other way round the lamp would receive
  // nothing. Zeroing it keeps the same hit from counting on the body as well. Once the lamp is
  // dead the hit stays with the body.
  lamp->InflictDamage(damage);
  damage.amount = 0;
}

int32_t DjinnBody::GetStateNumericRepresentation() const {
  const int32_t base = Enemy::GetStateNumericRepresentation();
  // The offsets tell the three behaviours apart only while the enemy state is Attacking; in other
  // states the base number stands.
  if (CurrentState() != State::Attacking) return base;
  switch (behavior_) {
    case Behavior::Reveal:
      return base + 100;
    case Behavior::Attacking:
      return base + 110;
    case Behavior::FinalAttack:
      return base + 120;
  }
  return base;
}

int32_t DjinnBody::GetStateTimeRepresentation() const {
  // The final attack is left to the enemy's own clock.
  if (behavior_ == Behavior::Reveal || behavior_ == Behavior::Attacking) return behaviorElapsedTics;
  return Enemy::GetStateTimeRepresentation();
}

}  // namespace glyphrun
