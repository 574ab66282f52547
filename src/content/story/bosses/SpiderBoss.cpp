// The spider's behaviours around the foe cycle, its attack count, drawing and script numbers.
#include "content/story/bosses/SpiderBoss.h"

#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/DebuffStatMod.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/RunMath.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Lays a behaviour of its own over the base foe's states. UpdateTic counts tics in the current
// behaviour and either finishes a timed one or lets the base foe run and then compares the hero's
// distance with the two weapon ranges. Changes go through SetBehavior, which swaps weapon and
// sprites and restarts the count. Attack-ended events feed attackCount, which makes a power-up
// due. Drawing and the script numbers read the same behaviour field.
enum Part { ARMING, DISARMING, BITE, CLAWS, BITE_CAST, BITE_PERF, CLAWS_CAST, CLAWS_PERF, VFX };
// The order must match Part: ReadFields fills partPaths_ by index and Awake reads it by Part name,
// so a key out of place would bind the wrong child.
constexpr const char* PART_KEYS[9] = {"clawsArmingAnm", "clawsDisarmingAnm", "biteWeapon",
                                      "clawsWeapon",    "biteCast",          "bitePerf",
                                      "clawsCast",      "clawsPerf",         "poisonPowerUpVFX"};

void DrawAnimation(AsciiAnimation* animation, AsciiRenderProcedural& r, int x, int y, bool flip,
                   const engine::Color& tint) {
  AsciiSprite* sprite = BossParts::SpriteOf(animation);
  if (!sprite) return;
  sprite->SetFlipX(flip);
  sprite->Draw(r, x, y, 1.0f, tint);
}

}  // namespace

void SpiderBoss::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  // Only the names are kept here; Awake turns them into handles once the base Awake has run.
  for (int i = 0; i < 9; ++i) partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  numAttacksApplyBuff = fields.Int("numAttacksApplyBuff", numAttacksApplyBuff);
  ActorFields::ReadPath(fields, "poisonBuff", poisonBuff);
  powerUpTicDuration = fields.Int("powerUpTicDuration", powerUpTicDuration);
  clawsArmingTicDuration = fields.Int("clawsArmingTicDuration", clawsArmingTicDuration);
}

void SpiderBoss::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  clawsArmingAnm = BossParts::Find<AsciiAnimation>(root, partPaths_[ARMING], PART_KEYS[ARMING]);
  clawsDisarmingAnm = BossParts::Find<AsciiAnimation>(root, partPaths_[DISARMING], PART_KEYS[DISARMING]);
  biteWeapon = BossParts::Find<Weapon>(root, partPaths_[BITE], PART_KEYS[BITE]);
  clawsWeapon = BossParts::Find<Weapon>(root, partPaths_[CLAWS], PART_KEYS[CLAWS]);
  biteCast = BossParts::Find<AsciiSprite>(root, partPaths_[BITE_CAST], PART_KEYS[BITE_CAST]);
  bitePerf = BossParts::Find<AsciiSprite>(root, partPaths_[BITE_PERF], PART_KEYS[BITE_PERF]);
  clawsCast = BossParts::Find<AsciiSprite>(root, partPaths_[CLAWS_CAST], PART_KEYS[CLAWS_CAST]);
  clawsPerf = BossParts::Find<AsciiSprite>(root, partPaths_[CLAWS_PERF], PART_KEYS[CLAWS_PERF]);
  poisonPowerUpVFX = BossParts::Find<AsciiAnimation>(root, partPaths_[VFX], PART_KEYS[VFX]);
  // Without a bite of its own the spider bites with the weapon the foe found first.
  if (!biteWeapon) biteWeapon = weapon;
  if (Weapon* bite = biteWeapon.get()) bite->Owner = engine::Handle<Character>(this);

  // Saved before any arming, because ArmingClaws overwrites idleSprite and DisarmingClaws restores
  // it from here.
  defaultIdleSprite = idleSprite;
  for (auto* s : {&biteCast, &bitePerf, &clawsCast, &clawsPerf}) {
    if (AsciiSprite* sprite = s->get()) sprite->Load();
  }
  // When both handles name the same weapon it is skipped, as its owner is already set.
  if (Weapon* claws = clawsWeapon.get(); claws && claws != biteWeapon.get()) {
    claws->Owner = engine::Handle<Character>(this);
    claws->LoadAbilities();
  }
  SetBehavior(Behavior::Bite);
  attackEnded_ = OnCharacterAttackEnded.Subscribe(
      this, [this](Character* attacker, Character*, Weapon*) { HandleEnemyAttackEnded(attacker); });
}

void SpiderBoss::Start() {
  Enemy::Start();
  for (AsciiAnimation* animation : {clawsArmingAnm.get(), clawsDisarmingAnm.get(), poisonPowerUpVFX.get()}) {
    if (AsciiSprite* sprite = BossParts::SpriteOf(animation)) sprite->Load();
  }
}

void SpiderBoss::OnDestroy() {
  OnCharacterAttackEnded.Unsubscribe(std::exchange(attackEnded_, {}));
  Enemy::OnDestroy();
}

void SpiderBoss::SetBehavior(Behavior newBehavior) {
  switch (newBehavior) {
    case Behavior::ArmingClaws:
      BossParts::Restart(clawsArmingAnm.get());
      // Standing and current sprites change at once, but the weapon and attack sprites stay as
      // they were until Claws is set.
      idleSprite = clawsPerf;
      mySprite = clawsPerf;
      break;
    case Behavior::DisarmingClaws:
      BossParts::Restart(clawsDisarmingAnm.get());
      idleSprite = defaultIdleSprite;
      mySprite = defaultIdleSprite;
      break;
    case Behavior::Bite:
      // The weapon changes only here and in Claws, so a power-up that follows the claws still has
      // them as its weapon, and ApplyDebuff passes them as the source.
      weapon = biteWeapon;
      attackCastSprite = biteCast;
      attackPerfSprite = bitePerf;
      break;
    case Behavior::Claws:
      weapon = clawsWeapon;
      attackCastSprite = clawsCast;
      attackPerfSprite = clawsPerf;
      break;
    case Behavior::PowerUp:
      // Cleared as the power-up begins, so PowerUpDue turns false and the next one needs a full
      // count again.
      attackCount = 0;
      if (AsciiAnimation* vfx = poisonPowerUpVFX.get()) vfx->Play();
      break;
  }
  behavior = newBehavior;
  // The next UpdateTic therefore sees 1, and a duration of 15 ends on the fifteenth tic.
  behaviorElapsedTics = 0;
}

void SpiderBoss::UpdateTic() {
  behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  const int32_t n = behaviorElapsedTics;
  // The timed behaviours return before Enemy::UpdateTic, which is what holds the foe cycle still.
  switch (behavior) {
    case Behavior::PowerUp:
      // With the default duration of 15 the poison lands on tic 3 and biting resumes on tic 15. A
      // duration below 3 ends the power-up before the poison is applied.
      if (n == POISON_ON_TIC) {
        (void)ApplyDebuff(poisonBuff, *this, POISON_TICS);
      } else if (n >= powerUpTicDuration) {
        SetBehavior(Behavior::Bite);
      }
      return;
    case Behavior::DisarmingClaws:
      // Disarming shares the arming duration. A power-up is looked for here again, so one that is
      // due starts even when the hero's closeness caused the disarming.
      if (n >= clawsArmingTicDuration) SetBehavior(PowerUpDue() ? Behavior::PowerUp : Behavior::Bite);
      return;
    case Behavior::ArmingClaws:
      if (n >= clawsArmingTicDuration) SetBehavior(Behavior::Claws);
      return;
    case Behavior::Bite:
    case Behavior::Claws:
      break;
  }

  Enemy::UpdateTic();
  const Hero* hero = ActorRun::TheHero();
  // Behaviour changes only while Engaging, so an attack under way keeps its weapon and sprites.
  if (!hero || !Alive() || CurrentState() != State::Engaging) return;
  // Positive when the hero stands to the left; a hero to the right gives a negative distance and
  // counts as close. The subtraction is done in 64 bits so that far positions cannot overflow.
  const int64_t d = static_cast<int64_t>(PositionX) - hero->PositionX;
  const int64_t biteRange = biteWeapon ? biteWeapon->baseRange : 0;
  const int64_t clawsRange = clawsWeapon ? clawsWeapon->baseRange : 0;
  if (behavior == Behavior::Bite) {
    // With ranges of 5 and 12, a distance of 8 arms the claws and 5 or less disarms them. Beyond
    // 12 neither branch acts, so the spider keeps what it has. A power-up that falls due while
    // biting waits until the claws have been armed.
    if (clawsWeapon && d > biteRange && d <= clawsRange) SetBehavior(Behavior::ArmingClaws);
  } else if (d <= biteRange || PowerUpDue()) {
    SetBehavior(Behavior::DisarmingClaws);
  }
}

void SpiderBoss::HandleEnemyAttackEnded(Character* attacker) {
  // The event fires for other attackers too, so they are filtered out.
  if (attacker == this) attackCount = RunMath::Add(attackCount, 1);
}

void SpiderBoss::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = RunMath::Add(offsetX, PositionX);
  // Height is subtracted from depth, so a larger PositionY draws higher up.
  const int y = RunMath::Add(offsetY, RunMath::Sub(PositionZ, PositionY));
  const bool flip = lookDirection == LookDirection::Right;
  if (behavior == Behavior::ArmingClaws || behavior == Behavior::DisarmingClaws) {
    if (hidden) return;
    DrawAnimation((behavior == Behavior::ArmingClaws ? clawsArmingAnm : clawsDisarmingAnm).get(), r, x, y,
                  flip, colorTint);
    // Enemy::Draw is skipped on this path, so the last drawn position is recorded by hand.
    lastDrawX = x;
    lastDrawY = y;
    return;
  }
  Enemy::Draw(r, offsetX, offsetY);
  // Drawn after the base so that the effect lies over the body.
  if (behavior == Behavior::PowerUp && !hidden)
    DrawAnimation(poisonPowerUpVFX.get(), r, x, y, flip, colorTint);
}

void SpiderBoss::Die(DeathReason reason, const Damage* damage) {
  // Alive is read on both sides of the base call so that only the killing call reports.
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  if (wasAlive && !Alive()) AchievementController::singleton().ReportBoleshDefeated();
}

int32_t SpiderBoss::GetStateNumericRepresentation() const {
  switch (behavior) {
    case Behavior::ArmingClaws:
    case Behavior::DisarmingClaws:
    case Behavior::PowerUp:
      // Gives 100 for arming, 101 for disarming and 104 for the power-up, so reordering the enum
      // would change what scripts read.
      return static_cast<int32_t>(behavior) + 100;
    case Behavior::Bite:
    case Behavior::Claws:
      break;
  }
  const int32_t base = Enemy::GetStateNumericRepresentation();
  if (CurrentState() != State::Attacking || !weapon) return base;
  // The claws are tested first, so one weapon serving both roles reads as claws.
  if (weapon.get() == clawsWeapon.get()) return base + 100;
  if (weapon.get() == biteWeapon.get()) return base + 110;
  return base;
}

int32_t SpiderBoss::GetStateTimeRepresentation() const {
  // These are the behaviours during which the base update is held, so the time comes from their
  // own counter.
  if (behavior == Behavior::ArmingClaws || behavior == Behavior::DisarmingClaws ||
      behavior == Behavior::PowerUp)
    return behaviorElapsedTics;
  return Enemy::GetStateTimeRepresentation();
}

DebuffStatMod* SpiderBoss::ApplyDebuff(const std::string& templatePath, Character& targetCharacter,
                                       int32_t duration) {
  return BossParts::ApplyDebuff(templatePath, *this, weapon.get(), targetCharacter, duration);
}

}  // namespace glyphrun
