// The fuse, the explosion's countdown and effect, the blast with its evasion roll, and the
// lethal hit that sets the bomb off first (the blast is dealt inside that hit's event).
#include "actors/EnemySuicider.h"

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/CharacterSpawning.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/StatModController.h"
#include "engine/Math.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/Sfx.h"
#include "render/audio/SfxController.h"
#include "render/effects/CameraShake.h"

namespace glyphrun {

// Turns a foe into a bomb that runs on the foe's own tics. HandleTic starts the explosion when the
// hero is in reach, then counts damageDelay down, deals the blast and kills the foe. A lethal hit
// takes a shorter path through HandleGoingToTakeDamage, which starts the explosion and deals the
// blast at once. Both paths share isExploding: once BeginExplosion sets it, tics only count down
// and hits on the bomb are emptied.
void EnemySuicider::ReadFields(const engine::TemplateFields& fields) {
  explodeDistance = fields.Int("explodeDistance", explodeDistance);
  explodeIfKilled = fields.Bool("explodeIfKilled", explodeIfKilled);
  missOnEvasion = fields.Bool("missOnEvasion", missOnEvasion);
  std::string path;
  ActorFields::ReadPath(fields, "explosionPrefab", path);
  // A blank path leaves explosionPrefab as it was; when that is null, BeginExplosion logs an error
  // but still goes on with sound and shake.
  if (!path.empty()) explosionPrefab = Utils::LoadPrefab(path);
  ActorFields::ReadPosition(fields, "explosionOffset", explosionOffset);
  engagingLoopSfx = fields.String("engagingLoopSfx", engagingLoopSfx);
  explosionSfx = fields.String("explosionSfx", explosionSfx);
  movementSfx = fields.String("movementSfx", movementSfx);
  damageDelay = fields.Int("damageDelay", damageDelay);
  baseDamage = fields.Float("baseDamage", baseDamage);
  damagePerLevel = fields.Float("damagePerLevel", damagePerLevel);
  damageRange = fields.Int("damageRange", damageRange);
  camShakeAmount = fields.Float("camShakeAmount", camShakeAmount);
  camShakeDuration = fields.Float("camShakeDuration", camShakeDuration);
}

void EnemySuicider::Awake() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  Enemy* foe = foe_.get();
  if (!foe) return;
  if (!engagingLoopSfx.empty()) {
    if (SfxController* sfx = SfxController::singleton()) sfx->Preload(engagingLoopSfx);
  }
  foe->OnEnemyStateChange.Subscribe(this, [this](Enemy*, Enemy::State now, Enemy::State before) {
    // Only a step out of Sleeping lights the fuse, and a fuse sound already held keeps a second
    // loop from starting over it.
    if (now == Enemy::State::Sleeping || before != Enemy::State::Sleeping || fuseSound) return;
    if (engagingLoopSfx.empty()) return;
    if (SfxController* sfx = SfxController::singleton()) fuseSound = sfx->Play(engagingLoopSfx);
  });
  foe->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
  // This event is raised for any character, so the handler compares the victim with its own foe.
  // The damage comes by reference, which lets the handler change the hit before it lands.
  Character::OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& damage) { HandleGoingToTakeDamage(c, damage); });
}

void EnemySuicider::OnDestroy() {
  if (Sfx* fuse = fuseSound.get()) fuse->Stop();
  fuseSound.reset();
}

void EnemySuiciderOnFire::Awake() {
  // The base Awake has to run, as it fills foe_ and subscribes the tic that later counts this
  // explosion down.
  EnemySuicider::Awake();
  StatModController::OnDebuffAdded.Subscribe(this, [this](Character*, StatModifier* debuff) {
    const Enemy* e = foe_.get();
    if (debuff && debuff->element == ItemData::Element::Fire && e && e->Alive()) BeginExplosion();
  });
}

void EnemySuicider::HandleTic() {
  Enemy* foe = foe_.get();
  if (!foe || !foe->Alive()) return;
  if (isExploding) {
    // With a delay of 4, the four tics after the explosion starts leave 3, 2, 1 and 0, and the
    // blast falls on the fourth.
    damageDelay = RunMath::Sub(damageDelay, 1);
    if (damageDelay <= 0) {
      DealBlast();
      // Asked again after the blast, so a foe that is already dead by then does not die a second
      // time.
      if (foe->Alive()) foe->Die(Character::DeathReason::Custom);
    }
    return;
  }
  const Hero* hero = ActorRun::TheHero();
  // The difference is signed: with a distance of 2, a foe at 12 goes off for a hero at 10, and
  // also for one at 20, who has already passed it. Widening to 64 bits keeps the subtraction from
  // overflowing.
  if (hero && static_cast<int64_t>(foe->PositionX) - hero->PositionX <= explodeDistance) {
    BeginExplosion();
    return;
  }
  if (foe->PositionX != lastX && foe->CurrentState() != Enemy::State::Sleeping) {
    lastX = foe->PositionX;
    ActorRun::PlaySfx(movementSfx);
  }
}

void EnemySuicider::BeginExplosion() {
  Enemy* foe = foe_.get();
  if (!foe) return;
  // Set before anything else here, so a hit on the foe from now on is emptied by
  // HandleGoingToTakeDamage.
  isExploding = true;
  // So long a pace all but pins the foe to its cell while the countdown runs.
  foe->ticsPerMove = 9999;
  foe->Money = 0;
  if (Sfx* fuse = fuseSound.get()) fuse->Stop();
  fuseSound.reset();
  if (!explosionPrefab) {
    Utils::LogError(u"Prefab is null. Cannot spawn.", this);
  } else {
    const IntPosition at(RunMath::Add(foe->PositionX, explosionOffset.x),
                         RunMath::Add(foe->PositionY, explosionOffset.y),
                         RunMath::Add(foe->PositionZ, explosionOffset.z));
    if (Character* effect = CharacterSpawning::Copy(explosionPrefab, at, this)) {
      if (CharacterSpawning::AddToLevel(*effect)) effect->SetLevel(foe->level);
    }
  }
  ActorRun::PlaySfx(explosionSfx);
  if (camShakeAmount > 0) CameraShake::ShakeCamera(camShakeAmount, camShakeDuration);
}

void EnemySuicider::DealBlast() {
  Enemy* foe = foe_.get();
  Hero* hero = ActorRun::TheHero();
  if (!foe || !hero) return;
  const int64_t x = hero->PositionX;
  // Both ends count, and the right side is extended by the foe's width: a foe at 20 with range 8
  // and width 3 reaches from 12 to 31.
  if (x < static_cast<int64_t>(foe->PositionX) - damageRange ||
      x > static_cast<int64_t>(foe->PositionX) + damageRange + foe->collisionWidth)
    return;
  if (missOnEvasion) {
    if (StatModController* controller = hero->statModController.get()) {
      const float e = controller->ModChanceToEvade(hero->baseChanceToEvade);
      // The roll runs from 0 up to 100, so a chance of 25 lets about a quarter of blasts miss. The
      // test for e above 0 is needed because a roll of exactly 0 would otherwise count as a miss
      // at no chance.
      if (e > 0 && Level::RNG().NextDouble() * 100.0 <= e) {
        (void)hero->ShowFloatingText(Te::xt(u"MISSED"), 0);
        return;
      }
    }
  }
  Damage blast;
  blast.type = Damage::Type::Melee;
  blast.isCritical = true;
  // Rounded down after the level is added: a base of 10 with 2.5 per level gives 17 at level 3.
  blast.amount = engine::Mathf::FloorToInt(baseDamage + damagePerLevel * static_cast<float>(foe->level));
  blast.Owner = engine::Handle<Character>(foe);
  hero->InflictDamage(blast);
}

void EnemySuicider::HandleGoingToTakeDamage(Character* c, Damage& damage) {
  Enemy* foe = foe_.get();
  if (!foe || c != foe) return;
  if (isExploding) {
    damage.amount = 0;
    return;
  }
  // Armour is rounded up before the comparison: 2.5 armour and 10 hit points make a hit of 13 the
  // smallest that counts as lethal.
  if (explodeIfKilled && static_cast<int64_t>(damage.amount) >=
                             static_cast<int64_t>(engine::Mathf::CeilToInt(foe->Armor)) + foe->Hitpoints()) {
    BeginExplosion();
    // Dealt here because HandleTic ignores a dead foe, so the countdown would never reach the
    // blast. The hit itself keeps its amount.
    DealBlast();
  }
}

}  // namespace glyphrun
