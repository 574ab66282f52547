// The moon guardian's cycle of punches, a jump and a defensive pose, its arena and the hero's
// walk back in front of it, and the behaviour number scripts read.
#include "content/act2/bosses/LunaGuardian.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "actors/Bullet.h"
#include "actors/Damage.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Te.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/effects/CameraShake.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// These values index both PART_KEYS and partPaths_, so the order here and in the key list must
// match; a new part needs the same place in both.
enum Part {
  PUNCH,
  PUNCH_CAST,
  PUNCH_PERF,
  DEFEND,
  DEFEND_CAST,
  DEFEND_PERF,
  DEFEND_OUT,
  JUMP,
  JUMP_CAST,
  JUMP_PERF,
  JUMP_OUT
};
constexpr const char* PART_KEYS[] = {"punchWeapon",
                                     "punchCast",
                                     "punchPerf",
                                     "defenciveWeapon",
                                     "defenciveCast",
                                     "defencivePerf",
                                     "defenciveTransitionOut",
                                     "jumpWeapon",
                                     "jumpCast",
                                     "jumpPerf",
                                     "jumpTransitionOut"};

// start + (end - start) x t, t clamped to [0, 1], to the nearest cell (halves to even).
int32_t Lerp(int32_t start, int32_t end, int32_t elapsed, int32_t total) {
  // One is added to the elapsed tics so that the last tic reaches the end: with a total of 10,
  // elapsed 0 gives 0.1 and elapsed 9 gives 1. From 0 to 20, elapsed 4 lands on 10. A total of 0
  // goes straight to the end.
  const float t = std::clamp(
      static_cast<float>(static_cast<int64_t>(elapsed) + 1) / static_cast<float>(std::max(1, total)), 0.0f,
      1.0f);
  const float x = static_cast<float>(start) + static_cast<float>(static_cast<int64_t>(end) - start) * t;
  return static_cast<int32_t>(std::nearbyint(x));
}

}  // namespace

// Only the paths of the parts are stored here; Awake turns them into objects. The numbers keep
// their current values as defaults.
void LunaGuardian::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  for (size_t i = 0; i < std::size(PART_KEYS); ++i)
    partPaths_[i] = engine::Utf16ToUtf8(fields.String(PART_KEYS[i]));
  punchLoopsPerCycle = fields.Int("punchLoopsPerCycle", punchLoopsPerCycle);
  defencivePoseArmor = fields.Int("defencivePoseArmor", defencivePoseArmor);
  ActorFields::ReadPosition(fields, "leftSidePos", leftSidePos);
  ActorFields::ReadPosition(fields, "rightSidePos", rightSidePos);
}

void LunaGuardian::Awake() {
  Enemy::Awake();
  // Remembers the authored value, because UpdateTic rewrites immobile on every tic and could not
  // recover it otherwise.
  baseImmobile = immobile;
  PositionX = leftSidePos.x;
  PositionY = leftSidePos.y;
  PositionZ = leftSidePos.z;
  engine::GameObject& root = gameObject();
  // Each slot is paired with its part, so one loop can find the object by path, store the handle
  // and load it.
  const std::pair<engine::Handle<Weapon>*, Part> weapons[] = {
      {&punchWeapon, PUNCH}, {&defenciveWeapon, DEFEND}, {&jumpWeapon, JUMP}};
  for (const auto& [slot, part] : weapons) {
    *slot = BossParts::Find<Weapon>(root, partPaths_[part], PART_KEYS[part]);
    LoadWeaponIfAvailable(slot->get());
  }
  const std::pair<engine::Handle<AsciiSprite>*, Part> sprites[] = {{&punchCast, PUNCH_CAST},
                                                                   {&punchPerf, PUNCH_PERF},
                                                                   {&defenciveCast, DEFEND_CAST},
                                                                   {&defencivePerf, DEFEND_PERF},
                                                                   {&defenciveTransitionOut, DEFEND_OUT},
                                                                   {&jumpCast, JUMP_CAST},
                                                                   {&jumpPerf, JUMP_PERF},
                                                                   {&jumpTransitionOut, JUMP_OUT}};
  for (const auto& [slot, part] : sprites) {
    *slot = BossParts::Find<AsciiSprite>(root, partPaths_[part], PART_KEYS[part]);
    LoadSpriteIfAvailable(slot->get());
  }
  // The callback captures this object, so the subscription must end before the object does;
  // OnDestroy uses the kept token for that.
  goingToTakeDamage_ = OnCharacterGoingToTakeDamage.Subscribe(
      this, [this](Character* c, Damage& d) { HandleCharacterGoingToTakeDamage(c, d); });
  // Has to follow the lookups above: it copies the punch weapon and sprites into the active slots,
  // which would otherwise stay empty.
  ResetAttackSequence();
  behavior = DetermineBehavior();
  behaviorElapsedTics = 0;
}

void LunaGuardian::OnDestroy() {
  // The exchange empties the token as it is used, so a second call does not unsubscribe the same
  // one again.
  OnCharacterGoingToTakeDamage.Unsubscribe(std::exchange(goingToTakeDamage_, {}));
  Enemy::OnDestroy();
}

Weapon* LunaGuardian::ModeWeapon(AttackMode mode) const {
  switch (mode) {
    case AttackMode::Jump:
      return jumpWeapon.get();
    case AttackMode::Defend:
      return defenciveWeapon.get();
    case AttackMode::Punch:
      break;
  }
  return punchWeapon.get();
}

void LunaGuardian::LoadSpriteIfAvailable(AsciiSprite* sprite) {
  if (sprite) sprite->Load();
}

void LunaGuardian::LoadWeaponIfAvailable(Weapon* weaponToLoad) {
  if (!weaponToLoad) return;
  // The owner is set before the abilities load, so it is already there if they look for it.
  weaponToLoad->Owner = engine::Handle<Character>(this);
  weaponToLoad->LoadAbilities();
}

// ---- The cycle.

void LunaGuardian::CacheHeroArenaLimits() {
  // The arena is measured from the left edge of the current section: 34 cells before it to 20 past
  // it, with the right end also held to the level's own hero limit. Without a level it is section
  // 0, from -34 to 20.
  arenaCached_ = true;
  const Level* run = ActorRun::TheLevel();
  const int32_t s = run ? run->sectionIndex() : 0;
  const int32_t left = RunMath::Mul(Level::X_PER_SECTION, s);
  heroArenaMinX = RunMath::Sub(left, 34);
  heroArenaMaxX = RunMath::Add(left, 20);
  if (run) heroArenaMaxX = std::min(run->heroLimitX, heroArenaMaxX);
}

// Returns the cycle to its first punch and clears what the jump, the armor and the hero's walk
// left behind. Awake and waking from sleep both use it.
void LunaGuardian::ResetAttackSequence() {
  jumpLandingResolved = false;
  heroSideCorrectionActive = false;
  currentAttackMode = AttackMode::Punch;
  completedPunchesInCycle = 0;
  defenciveArmorGranted = false;
  ApplyAttackLoadout(AttackMode::Punch, true);
}

// Points the inherited weapon and attack sprites at those of the mode, so the base class fights
// with whichever set is active. A mode without a weapon leaves the handle empty, and the cycle
// then stops advancing.
void LunaGuardian::ApplyAttackLoadout(AttackMode attackMode, bool resetWeaponState) {
  switch (attackMode) {
    case AttackMode::Punch:
      attackCastSprite = punchCast;
      attackPerfSprite = punchPerf;
      break;
    case AttackMode::Jump:
      attackCastSprite = jumpCast;
      attackPerfSprite = jumpPerf;
      break;
    case AttackMode::Defend:
      attackCastSprite = defenciveCast;
      attackPerfSprite = defencivePerf;
      break;
  }
  Weapon* w = ModeWeapon(attackMode);
  weapon = engine::Handle<Weapon>(w);
  if (!w) return;
  w->Owner = engine::Handle<Character>(this);
  // A reset puts the weapon in Waiting, so time left over from its last use does not delay the new
  // mode. SetState passes false because the attack is just starting and the weapon's state must
  // stand.
  if (resetWeaponState) w->SetState(Weapon::State::Waiting);
}

void LunaGuardian::SetAttackMode(AttackMode newAttackMode, bool resetWeaponState) {
  currentAttackMode = newAttackMode;
  ApplyAttackLoadout(newAttackMode, resetWeaponState);
}

// Moves the cycle on between attacks: punches, jump, defence, then punches again. It waits until
// the weapon is idle or on its last cooldown tic, so each mode's closing pose plays out first.
// With two punch loops the order is punch, punch, jump, defend.
void LunaGuardian::AdvanceAttackModeIfReady() {
  const Weapon* w = weapon.get();
  if (CurrentState() != State::Engaging || !w) return;
  const bool lastCooldownTic =
      w->IsOnCooldown() && RunMath::Add(w->StateElapsedTics(), 1) >= w->GetCooldown();
  if (!w->IsWaiting() && !lastCooldownTic) return;
  switch (currentAttackMode) {
    case AttackMode::Defend:
      completedPunchesInCycle = 0;
      SetAttackMode(AttackMode::Punch, true);
      break;
    case AttackMode::Jump:
      // The mode changes before the slide's last step would run, so this call puts the guardian
      // exactly on its stop.
      CompleteJumpAttackTransition();
      SetAttackMode(AttackMode::Defend, true);
      break;
    case AttackMode::Punch:
      // A loop count of 0 or less still gives one punch per cycle.
      if (completedPunchesInCycle < std::max(1, punchLoopsPerCycle)) return;
      completedPunchesInCycle = 0;
      SetAttackMode(AttackMode::Jump, true);
      break;
  }
}

// Runs when an attack gives way to Engaging. The mode is left alone: the cooldown that follows
// still belongs to it, and AdvanceAttackModeIfReady changes it afterwards.
void LunaGuardian::HandleAttackFinished() {
  switch (currentAttackMode) {
    case AttackMode::Jump:
      FinishJumpAttack();
      break;
    case AttackMode::Defend:
      completedPunchesInCycle = 0;
      break;
    case AttackMode::Punch:
      completedPunchesInCycle = RunMath::Add(completedPunchesInCycle, 1);
      break;
  }
  defenciveArmorGranted = false;
}

void LunaGuardian::SetState(State newState) {
  switch (newState) {
    case State::Attacking:
      ApplyAttackLoadout(currentAttackMode, false);
      defenciveArmorGranted = false;
      // The jump is planned before the base class changes state, from the places the guardian and
      // hero hold at that moment.
      if (InMode(AttackMode::Jump)) PrepareJumpAttack();
      Enemy::SetState(newState);
      return;
    case State::WakingUp:
      // Only a real awakening measures the arena and restarts the cycle; entering this state from
      // any other leaves both as they are.
      if (CurrentState() == State::Sleeping) {
        CacheHeroArenaLimits();
        ResetAttackSequence();
      }
      Enemy::SetState(newState);
      return;
    case State::Engaging:
      // A guardian sent straight from its sleep to the fight still has its arena.
      if (!arenaCached_) CacheHeroArenaLimits();
      // Checked before the base call, while CurrentState() still names the state being left.
      if (CurrentState() == State::Attacking) HandleAttackFinished();
      Enemy::SetState(newState);
      // Shows the new pose at once instead of waiting for UpdateBehavior at the end of the tic.
      ApplyBehaviorPresentation(DetermineBehavior());
      return;
    case State::Sleeping:
    case State::Dying:
      break;
  }
  Enemy::SetState(newState);
}

void LunaGuardian::UpdateTic() {
  // Comes before the base tic, so a mode change takes effect on this same tic.
  AdvanceAttackModeIfReady();
  // Holds the guardian still during both closing poses, so that walking does not disturb the slide
  // to its stop.
  immobile = baseImmobile || IsDefenciveTransitionOutActive() || IsJumpTransitionOutActive();
  ContainHeroInArena();
  Enemy::UpdateTic();
  if (!alive()) return;
  // Motion follows the base tic and sets the position outright from the weapon's elapsed time,
  // overriding any movement made there.
  if (CurrentState() == State::Attacking && InMode(AttackMode::Jump)) {
    UpdateJumpAttackMotion();
  } else if (IsJumpTransitionOutActive()) {
    UpdateJumpTransitionOutMotion();
  }
  if (CurrentState() == State::Attacking && InMode(AttackMode::Defend)) {
    if (const Weapon* w = weapon.get(); w && w->IsPerforming()) GrantDefenciveArmor();
  }
  UpdateHeroSideCorrection();
  // Contained a second time, because the base tic and the side correction may both have moved the
  // hero.
  ContainHeroInArena();
  UpdateBehavior();
}

// ---- The jump.

IntPosition LunaGuardian::GetJumpEndPosition() const {
  // The jump goes to the far side. With sides at 10 and 50, a guardian at 48 is nearer the right
  // and so heads left; at equal distance it heads right.
  const int64_t toLeft = std::llabs(static_cast<int64_t>(PositionX) - leftSidePos.x);
  const int64_t toRight = std::llabs(static_cast<int64_t>(PositionX) - rightSidePos.x);
  return toRight < toLeft ? leftSidePos : rightSidePos;
}

// Plans two legs: through the air to the hero's place during the perform phase, then a slide to
// the far side during the cooldown. All points are fixed now, so a hero who moves later is not
// followed.
void LunaGuardian::PrepareJumpAttack() {
  const IntPosition end = GetJumpEndPosition();
  jumpStartX = PositionX;
  jumpLandingResolved = false;
  jumpTargetZ = end.z;
  jumpStopX = end.x;
  const Hero* hero = ActorRun::TheHero();
  if (!hero) {
    // With no hero the guardian lands where it stands, and a direction of 0 switches the dodge
    // test off.
    jumpHeroStartX = PositionX;
    jumpLandingX = PositionX;
    jumpTravelDirection = 0;
    return;
  }
  jumpHeroStartX = hero->PositionX;
  const int32_t lo = std::min(leftSidePos.x, rightSidePos.x);
  const int32_t hi = std::max(leftSidePos.x, rightSidePos.x);
  // The landing is held between the two sides, so a hero beyond them cannot draw the guardian out.
  jumpLandingX = std::clamp(hero->PositionX, lo, hi);
  if (jumpLandingX > jumpStartX) {
    jumpTravelDirection = 1;
  } else if (jumpLandingX < jumpStartX) {
    jumpTravelDirection = -1;
  } else {
    // A hero on the same cell gives no direction, so the guardian's facing decides which way
    // counts as a dodge.
    jumpTravelDirection = lookDirection == LookDirection::Left ? -1 : 1;
  }
}

void LunaGuardian::UpdateJumpAttackMotion() {
  const Weapon* w = weapon.get();
  if (!w || !w->IsPerforming()) return;
  // The row changes at once on the first performing tic; only X glides.
  PositionZ = jumpTargetZ;
  PositionX = Lerp(jumpStartX, jumpLandingX, w->StateElapsedTics(), w->GetPerfTics());
  UpdateLookDirectionTowardsHero();
}

// Sets the final place directly, so a jump cut short still ends at its landing point, where the
// slide begins.
void LunaGuardian::FinishJumpAttack() {
  ResolveJumpLanding();
  PositionX = jumpLandingX;
  PositionZ = jumpTargetZ;
  UpdateLookDirectionTowardsHero();
}

void LunaGuardian::ResolveJumpLanding() {
  // One landing per jump: a repeated call neither hurts the hero twice nor shows the text again.
  if (jumpLandingResolved) return;
  jumpLandingResolved = true;
  Hero* hero = ActorRun::TheHero();
  const Weapon* jump = jumpWeapon.get();
  if (!hero || !jump) return;
  if (HasHeroDodgedJumpAttack(hero)) {
    (void)hero->ShowFloatingText(Te::xt(u"MISSED"), 0);
    return;
  }
  // The blow is built by hand from the jump weapon's base damage and tags. No bullet is attached,
  // so HandleCharacterGoingToTakeDamage lets it through.
  Damage landing;
  landing.Owner = engine::Handle<Character>(this);
  landing.type = Damage::Type::Melee;
  landing.amount = jump->baseDamage;
  landing.tags = TagList(jump->tags);
  hero->InflictDamage(landing);
  CameraShake::ShakeCamera(20, 0.7f);
}

// A dodge means moving against the jump, back under the guardian. Jumping right with the hero
// going from 40 to 35 gives a shift of 5, which counts if it is at least JUMP_DODGE_TOLERANCE.
// Running ahead of the jump gives a negative shift and never counts.
bool LunaGuardian::HasHeroDodgedJumpAttack(const Hero* hero) const {
  if (!hero || jumpTravelDirection == 0) return false;
  return (static_cast<int64_t>(jumpHeroStartX) - hero->PositionX) * jumpTravelDirection >
         JUMP_DODGE_TOLERANCE - 1;
}

// The second leg: slides from the landing to the stop over the weapon's cooldown. Without a
// cooldown there is no slide, and CompleteJumpAttackTransition sets the stop instead.
void LunaGuardian::UpdateJumpTransitionOutMotion() {
  const Weapon* w = weapon.get();
  if (!w || w->GetCooldown() < 1) return;
  PositionX = Lerp(jumpLandingX, jumpStopX, w->StateElapsedTics(), w->GetCooldown());
  PositionZ = jumpTargetZ;
  UpdateLookDirectionTowardsHero();
}

void LunaGuardian::CompleteJumpAttackTransition() {
  PositionX = jumpStopX;
  PositionZ = jumpTargetZ;
  // Comes after the guardian has reached its stop, when it is settled which side the hero belongs
  // on.
  if (Hero* hero = ActorRun::TheHero()) TryStartHeroSideCorrection(hero);
  UpdateLookDirectionTowardsHero();
}

void LunaGuardian::HandleCharacterGoingToTakeDamage(Character* character, Damage& damage) {
  if (!character || character != ActorRun::TheHero() || !InMode(AttackMode::Jump)) return;
  const Bullet* bullet = damage.bullet.get();
  const Weapon* jump = jumpWeapon.get();
  // The jump weapon's own bullets do no damage in jump mode, since the landing deals its blow
  // separately; otherwise one jump could hurt twice. The amount is changed in place through the
  // reference.
  if (damage.Owner.get() == this && bullet && jump && bullet->weapon() == jump) damage.amount = 0;
}

// ---- The hero's place.

int32_t LunaGuardian::GetArenaCenterX() const {
  // Adds in 64 bits so that far-off sides cannot overflow.
  return static_cast<int32_t>((static_cast<int64_t>(leftSidePos.x) + rightSidePos.x) / 2);
}

// A stop exactly at the centre counts as left.
bool LunaGuardian::EndsJumpOnLeft() const {
  return !(GetArenaCenterX() < jumpStopX);
}

bool LunaGuardian::HeroBelongsLeftOfGuardian() const {
  // A foe of a one-way location faces left and the hero only fights what lies ahead of it, so
  // there the hero's place is left of the guardian on either side: after a jump that ends on
  // the left a hero on its right could never reach it again, nor it the hero.
  const Level* run = ActorRun::TheLevel();
  // With no level or quest data the location is taken as two-way.
  const bool twoWay = !run || !run->questData || run->questData->twoWay;
  return !EndsJumpOnLeft() || !twoWay;
}

// The mark lies HERO_INSIDE_OFFSET cells from the guardian's stop. For a stop on the right it is
// to the left of it; for a stop on the left, HeroBelongsLeftOfGuardian picks the side.
int32_t LunaGuardian::GetHeroCorrectionTargetX() const {
  if (!EndsJumpOnLeft()) return RunMath::Sub(rightSidePos.x, HERO_INSIDE_OFFSET);
  return HeroBelongsLeftOfGuardian() ? RunMath::Sub(leftSidePos.x, HERO_INSIDE_OFFSET)
                                     : RunMath::Add(leftSidePos.x, HERO_INSIDE_OFFSET);
}

// Only a hero past the mark on the wrong side is corrected; one standing on it, or farther out on
// the right side, is left alone.
bool LunaGuardian::IsHeroOnWrongSideOfGuardian(const Hero* hero) const {
  if (!hero) return false;
  const int32_t mark = GetHeroCorrectionTargetX();
  return HeroBelongsLeftOfGuardian() ? hero->PositionX > mark : hero->PositionX < mark;
}

void LunaGuardian::TryStartHeroSideCorrection(Hero* hero) {
  heroSideCorrectionActive = false;
  if (!IsHeroOnWrongSideOfGuardian(hero)) return;
  // The target is fixed here, and UpdateHeroSideCorrection walks the hero there over the coming
  // tics.
  heroSideCorrectionTargetX = GetHeroCorrectionTargetX();
  heroSideCorrectionActive = true;
  hero->StopAttacking();
}

void LunaGuardian::UpdateHeroSideCorrection() {
  if (!heroSideCorrectionActive) return;
  Hero* hero = ActorRun::TheHero();
  if (!hero) {
    heroSideCorrectionActive = false;
    return;
  }
  if (!IsHeroOnWrongSideOfGuardian(hero)) {
    heroSideCorrectionActive = false;
    UpdateLookDirectionTowardsHero();
    return;
  }
  const int64_t gap = static_cast<int64_t>(heroSideCorrectionTargetX) - hero->PositionX;
  const int64_t distance = std::llabs(gap);
  // Each step covers 35% of the gap, rounded up and held to 1 to 5 cells: a gap of 20 moves 5, 10
  // moves 4 and 2 moves 1. The walk therefore slows near its end yet always gets there.
  const int64_t step =
      std::clamp<int64_t>(static_cast<int64_t>(std::ceil(static_cast<float>(distance) * 0.35f)), 1, 5);
  // Taking the smaller of step and distance keeps the hero from overshooting the mark.
  hero->PositionX = static_cast<int32_t>(hero->PositionX + (gap < 0 ? -1 : 1) * std::min(step, distance));
  hero->PositionY = 0;
  // Repeated on every step, so an attack begun during the walk is stopped as well.
  hero->StopAttacking();
  UpdateLookDirectionTowardsHero();
  heroSideCorrectionActive =
      hero->PositionX != heroSideCorrectionTargetX && IsHeroOnWrongSideOfGuardian(hero);
}

void LunaGuardian::ContainHeroInArena() {
  if (CurrentState() != State::Engaging || !Alive()) return;
  // The upper bound is raised to at least the lower one, since the level's limit can fall below it
  // and std::clamp is undefined for reversed bounds.
  if (Hero* hero = ActorRun::TheHero())
    hero->PositionX = std::clamp(hero->PositionX, heroArenaMinX, std::max(heroArenaMinX, heroArenaMaxX));
}

void LunaGuardian::GrantDefenciveArmor() {
  // Called on each performing tic of the pose, yet the armor is given once per attack; SetState
  // and HandleAttackFinished clear the flag.
  if (defenciveArmorGranted) return;
  defenciveArmorGranted = true;
  if (defencivePoseArmor <= 0) return;
  Armor += static_cast<float>(defencivePoseArmor);
  FireOnArmorGained(this, static_cast<float>(defencivePoseArmor));
}

void LunaGuardian::UpdateLookDirectionTowardsHero() {
  const Hero* hero = ActorRun::TheHero();
  if (!hero) return;
  // A hero on the same cell makes the guardian face left. Right is shown by flipping the sprite.
  lookDirection = PositionX < hero->PositionX ? LookDirection::Right : LookDirection::Left;
  if (AsciiSprite* s = mySprite.get()) s->SetFlipX(lookDirection == LookDirection::Right);
}

// ---- What it shows.

bool LunaGuardian::IsDefenciveTransitionOutActive() const {
  // The closing pose is the defence weapon's cooldown: the attack is over but the mode has not
  // moved on yet.
  const Weapon* w = weapon.get();
  return CurrentState() == State::Engaging && InMode(AttackMode::Defend) && w && w->IsOnCooldown();
}

bool LunaGuardian::IsJumpTransitionOutActive() const {
  const Weapon* w = weapon.get();
  return CurrentState() == State::Engaging && InMode(AttackMode::Jump) && w && w->IsOnCooldown();
}

// Chooses between the walking and idle looks and moves nothing. A hero more than one row away
// always means walking.
bool LunaGuardian::ShouldWalk() const {
  const Hero* hero = ActorRun::TheHero();
  const Weapon* w = weapon.get();
  if (!hero || !w) return false;
  if (std::llabs(static_cast<int64_t>(hero->PositionZ) - PositionZ) > 1) return true;
  int64_t d = static_cast<int64_t>(hero->PositionX) - PositionX;
  const Level* run = ActorRun::TheLevel();
  // In a two-way location the distance counts in both directions. Otherwise it stays signed, so a
  // hero to the left is never out of range: range 5 and width 2 make 8 a walk, but -8 none.
  if (run && run->questData && run->questData->twoWay) d = std::llabs(d);
  return static_cast<int64_t>(w->range) + hero->collisionWidth < d;
}

LunaGuardian::Behavior LunaGuardian::DetermineBehavior() const {
  switch (CurrentState()) {
    case State::Sleeping:
      return Behavior::Sleep;
    case State::WakingUp:
      return Behavior::Awakening;
    case State::Dying:
      return Behavior::Death;
    case State::Attacking:
      if (!Alive()) return Behavior::Death;
      switch (currentAttackMode) {
        case AttackMode::Punch:
          return Behavior::PunchAttack;
        case AttackMode::Jump:
          return Behavior::JumpAttack;
        case AttackMode::Defend: {
          const Weapon* w = weapon.get();
          return w && w->IsCasting() ? Behavior::DefensivePoseTransitionIn : Behavior::DefensivePose;
        }
      }
      break;
    case State::Engaging:
      break;
  }
  if (!Alive()) return Behavior::Death;
  // Both closing poses are tested before walking because they too happen while engaging and would
  // be hidden by it.
  if (IsJumpTransitionOutActive()) return Behavior::JumpAttackTransitionOut;
  if (IsDefenciveTransitionOutActive()) return Behavior::DefensivePoseTransitionOut;
  if (CurrentState() == State::Engaging && ShouldWalk()) return Behavior::Walk;
  return Behavior::Idle;
}

// The time restarts at 0 on the tic a behaviour changes and grows by one on each later tic.
void LunaGuardian::UpdateBehavior() {
  const Behavior now = DetermineBehavior();
  if (now == behavior) {
    behaviorElapsedTics = RunMath::Add(behaviorElapsedTics, 1);
  } else {
    behavior = now;
    behaviorElapsedTics = 0;
  }
  ApplyBehaviorPresentation(behavior);
}

void LunaGuardian::ApplyBehaviorPresentation(Behavior newBehavior) {
  switch (newBehavior) {
    case Behavior::Idle:
      SetSprite(idleSprite.get(), true);
      return;
    case Behavior::Walk:
      SetSprite(walkSprite ? walkSprite.get() : idleSprite.get(), true);
      return;
    case Behavior::DefensivePoseTransitionOut:
    case Behavior::JumpAttackTransitionOut: {
      AsciiSprite* sprite = nullptr;
      // Without its own closing sprite, the defence reuses its cast sprite and the jump its
      // perform sprite.
      if (newBehavior == Behavior::DefensivePoseTransitionOut) {
        sprite = defenciveTransitionOut ? defenciveTransitionOut.get() : defenciveCast.get();
      } else {
        sprite = jumpTransitionOut ? jumpTransitionOut.get() : jumpPerf.get();
      }
      SetSprite(sprite, false);
      // Frames follow the cooldown, so the closing art lasts exactly as long as the cooldown does.
      if (const Weapon* w = weapon.get()) SetSpriteFrame(sprite, w->GetCooldown(), w->StateElapsedTics());
      return;
    }
    // The remaining behaviours, the attacks among them, leave the current sprite untouched here.
    default:
      return;
  }
}

void LunaGuardian::SetSprite(AsciiSprite* sprite, bool playAnimation) {
  // This runs every tic, so a sprite already shown is left alone; otherwise its animation would
  // start over each time.
  if (!sprite || mySprite.get() == sprite) return;
  mySprite = engine::Handle<AsciiSprite>(sprite);
  sprite->SetFlipX(lookDirection == LookDirection::Right);
  if (playAnimation) PlaySpriteAnimation(sprite);
}

void LunaGuardian::SetSpriteFrame(AsciiSprite* sprite, int32_t totalStateTics, int32_t elapsedTics) {
  if (!sprite) return;
  // A state without length, or one not begun, shows the first frame and avoids dividing by zero.
  if (totalStateTics < 1 || elapsedTics < 0) {
    sprite->SetFrameIndex(0);
    return;
  }
  const int64_t frames = sprite->FrameCount();
  // Past the end the last frame stays; a sprite with no frames falls back to index 0.
  if (elapsedTics >= totalStateTics) {
    sprite->SetFrameIndex(static_cast<int>(std::max<int64_t>(frames - 1, 0)));
    return;
  }
  // Spreads the frames evenly over the state: 4 frames over 10 tics show frame 2 at tic 5 and
  // frame 3 at tic 9. The product is 64-bit so that it cannot overflow.
  sprite->SetFrameIndex(static_cast<int>(static_cast<int64_t>(elapsedTics) * frames / totalStateTics));
}

void LunaGuardian::PlaySpriteAnimation(AsciiSprite* sprite) {
  PlayAnimationIfAvailable(sprite);
}

// Scripts see the enum's position plus 100, so reordering Behavior or inserting into it changes
// the numbers they rely on.
int32_t LunaGuardian::GetStateNumericRepresentation() const {
  return RunMath::Add(static_cast<int32_t>(behavior), 100);
}

int32_t LunaGuardian::GetStateTimeRepresentation() const {
  return behaviorElapsedTics;
}

}  // namespace glyphrun
