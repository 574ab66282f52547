// The hydra's rhythm: every head strikes in a slot as long as the weapon's whole cycle, a lost
// head's slot passes silently at the same length, and the tail pulls a hero out of reach so
// that the pull lands a few tics before the next head strikes.
#include <cstdlib>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/act2/bosses/Hydra.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"

namespace glyphrun {

namespace {

// Stands for "no slot start can be foretold" and is also the ceiling of Sum, so comparisons
// against it need no special case.
constexpr int32_t NEVER = 2147483647;

// Adds in 64 bits and holds the result within int32, so extreme timings saturate instead of
// wrapping to a negative length.
int32_t Sum(int32_t a, int32_t b, int32_t c) {
  const int64_t s = static_cast<int64_t>(a) + b + c;
  return s > NEVER ? NEVER : static_cast<int32_t>(std::max<int64_t>(s, INT32_MIN));
}

}  // namespace

// For a slot of 60 tics begun at tic 100, tic 110 leaves 50, or 49 when the current tic counts as
// spent. A start that is unset or lies in the future counts as no time elapsed, and the result
// never drops below zero.
int32_t Hydra::HeadSlotTiming::GetRemainingSlotTics(int32_t currentTic, int32_t totalSlotTics,
                                                    bool countCurrentTic) const {
  const int64_t elapsed = currentSlotStartTic >= 0 && currentSlotStartTic <= currentTic
                              ? static_cast<int64_t>(currentTic) - currentSlotStartTic
                              : 0;
  const int64_t left = static_cast<int64_t>(totalSlotTics) - elapsed - (countCurrentTic ? 1 : 0);
  return static_cast<int32_t>(std::max<int64_t>(0, left));
}

// ---- Quantities.

int32_t Hydra::GetSkippedHeadAttackTics() const {
  // The slot is cast, perform and cooldown together: 20 + 10 + 30 gives 60. The speed is refreshed
  // first so that all three are current. The result is at least 1, and a missing weapon falls back
  // to a fixed length.
  Weapon* w = weapon.get();
  if (!w) return NO_WEAPON_SLOT_TICS;
  w->UpdateAttackSpeed();
  return std::max(1, Sum(w->GetCastTics(), w->GetPerfTics(), w->GetCooldown()));
}

// Looks without advancing. The modulo keeps the index valid if the head count has shrunk, and -1
// means there are no heads.
int32_t Hydra::PeekNextAttackHeadIndex() const {
  return HeadCount() < 1 ? -1 : nextAttackHeadIndex % HeadCount();
}

// Moves the turn on with a wrap: three heads go 0, 1, 2, 0. Lost heads are not passed over here;
// they take their turn as silent slots.
int32_t Hydra::ConsumeNextAttackHeadIndex() {
  const int32_t next = PeekNextAttackHeadIndex();
  if (next >= 0) nextAttackHeadIndex = (nextAttackHeadIndex + 1) % HeadCount();
  return next;
}

// The edge itself is within reach: range 10 and hero width 2 make 12 inside and 13 outside. A
// missing hero or weapon counts as not outside, so it cannot set off the tail.
bool Hydra::IsHeroOutsideHeadAttackXRange(const Character* hero) const {
  const Weapon* w = weapon.get();
  if (!hero || !w) return false;
  const int64_t reach = static_cast<int64_t>(w->range) + hero->collisionWidth;
  return std::llabs(static_cast<int64_t>(hero->PositionX) - PositionX) > reach;
}

// Accepts the last cooldown tic as well: with a cooldown of 30, elapsed 29 is enough. Waiting for
// the ready state would stretch silent slots by a tic.
bool Hydra::IsAttackSlotReadyThisTic() const {
  const Weapon* w = weapon.get();
  if (!w) return false;
  return w->IsReady() ||
         (w->IsOnCooldown() && static_cast<int64_t>(w->StateElapsedTics()) + 1 >= w->GetCooldown());
}

// Tells when the tail must start, counted from the head slot's start, for its pull to land the
// lead time before the strike. Head cast 30, lead 4 and tail cast 20 give 6: the pull comes at 26.
// A tail cast of 40 gives -14, a start 14 tics before the slot.
int32_t Hydra::GetTailStartOffsetFromHeadSlot() const {
  Weapon* w = weapon.get();
  int32_t cast = 0;
  if (w) {
    w->UpdateAttackSpeed();
    cast = w->GetCastTics();
  }
  return std::max(1, cast) - std::max(0, tailLeadTicsBeforeHeadPerf) - GetTailAttackCastTics();
}

// A running silent slot comes first, since its delay decides the next start. On cooldown, the
// current tic is taken off: cooldown 30 with 24 elapsed leaves 5. A casting or performing weapon,
// or none, yields NEVER.
int32_t Hydra::GetTicsUntilNextHeadSlotStart() const {
  if (headSlotTiming.HasSkippedDelay()) return headSlotTiming.skippedTicsRemaining;
  Weapon* w = weapon.get();
  if (!w) return NEVER;
  w->UpdateAttackSpeed();
  if (w->IsReady()) return 0;
  if (!w->IsOnCooldown()) return NEVER;
  return static_cast<int32_t>(
      std::max<int64_t>(0, static_cast<int64_t>(w->GetCooldown()) - w->StateElapsedTics() - 1));
}

// A performing tail answers 0 because the pull happens as that state begins. A queued tail adds
// its wait to its cast, 6 + 20 = 26. An idle tail also answers 0, so callers must know that a tail
// is under way.
int32_t Hydra::DebugGetTailPullInTics() const {
  switch (tailAttackState) {
    case TailAttackState::Performing:
      return 0;
    case TailAttackState::Casting:
      return std::max(0, GetTailAttackCastTics() - tailAttackElapsedTics);
    case TailAttackState::Ready:
      break;
  }
  if (pendingTailStartDelayTics >= 0) return Sum(pendingTailStartDelayTics, GetTailAttackCastTics(), 0);
  return 0;
}

// A queued start or a reserved head blocks the tail even while its state is still Ready; without
// those two tests a second attack could be laid over a planned one.
bool Hydra::IsTailReady() const {
  return tailAttackState == TailAttackState::Ready && tailAttackCooldownTicsRemaining <= 0 &&
         pendingTailStartDelayTics < 0 && reservedTailHeadAttackIndex < 0;
}

bool Hydra::IsTailPartOfCurrentAttack() const {
  return tailAttackState != TailAttackState::Ready || currentAttackIncludesTail ||
         pendingTailStartDelayTics >= 0 || reservedTailHeadAttackIndex >= 0;
}

int32_t Hydra::GetCurrentHeadAttackSlotRemainingTics() const {
  if (!weapon) return 0;
  // Asked during the boss's own tic, that tic is already spent.
  return headSlotTiming.GetRemainingSlotTics(GetCurrentLevelTic(), GetSkippedHeadAttackTics(),
                                             isUpdatingHydraTic);
}

// Holds a reserved head back until its strike would fall at least the lead time after the pull.
// With cast 30 and lead 4 it may start once the pull is 26 tics away or less.
bool Hydra::IsReservedTailHeadStartReady() const {
  const Weapon* w = weapon.get();
  if (!w) return false;
  return std::max(0, w->GetCastTics() - std::max(0, tailLeadTicsBeforeHeadPerf)) >= DebugGetTailPullInTics();
}

bool Hydra::IsCurrentHeadAttackBeforePerf() const {
  const Weapon* w = weapon.get();
  return CurrentState() == State::Attacking && w && w->IsCasting() && !currentAttackHasPerformed;
}

// ---- Slots.

bool Hydra::CanStartHeadAttackSlot() const {
  Weapon* w = weapon.get();
  const Hero* hero = ActorRun::TheHero();
  if (CurrentState() != State::Engaging || !hostile || !w || !hero) return false;
  // Speed and range are refreshed before the checks below, which read the cooldown and the reach.
  w->UpdateAttackSpeed();
  w->UpdateRange();
  if (!IsAttackSlotReadyThisTic()) return false;
  // Rows may differ by at most one; a hero two rows away gets no slot.
  if (std::llabs(static_cast<int64_t>(hero->PositionZ) - PositionZ) >= 2) return false;
  return !IsHeroOutsideHeadAttackXRange(hero);
}

// Uses up the turn only when the head whose turn it is cannot attack. An available head keeps its
// turn, which PrepareHeadAttack takes later. True means a silent slot has begun.
bool Hydra::TryConsumeSkippedHeadAttackSlot() {
  if (headSlotTiming.HasSkippedDelay() || !CanStartHeadAttackSlot()) return false;
  if (IsHeadAvailableForAttack(PeekNextAttackHeadIndex())) return false;
  StartSkippedHeadAttackSlot(ConsumeNextAttackHeadIndex());
  return true;
}

void Hydra::StartSkippedHeadAttackSlot(int32_t skippedHeadIndex) {
  // A reservation left on this head would make PrepareHeadAttack pick it later, out of turn.
  if (skippedHeadIndex == reservedTailHeadAttackIndex) ClearReservedTailHeadAttack();
  headSlotTiming.MarkSlotStarted(GetCurrentLevelTic());
  DebugLogHeadAttackSlot(skippedHeadIndex, true, GetHeadUnavailableReason(skippedHeadIndex));
  currentAttackHeadVisualState = HeadAttackVisualState::None;
  currentAttackHeadIndex = -1;
  currentAttackHasPerformed = false;
  currentAttackIncludesTail = false;
  // The delay equals a full weapon cycle, so losing a head leaves a gap in the rhythm instead of
  // speeding up the others.
  headSlotTiming.StartSkippedSlotDelay(GetSkippedHeadAttackTics());
}

// A head reserved for the tail goes ahead of the turn order. The turn moves on only if that head
// was also next; otherwise it would strike again in the following slot.
void Hydra::PrepareHeadAttack() {
  if (reservedTailHeadAttackIndex >= 0) {
    currentAttackHeadIndex = reservedTailHeadAttackIndex;
    if (currentAttackHeadIndex == PeekNextAttackHeadIndex()) (void)ConsumeNextAttackHeadIndex();
    // Cleared once the head has been copied out, so the reservation serves a single attack. From
    // here currentAttackIncludesTail carries the link to the tail.
    ClearReservedTailHeadAttack();
    currentAttackIncludesTail = true;
  } else {
    currentAttackHeadIndex = ConsumeNextAttackHeadIndex();
    currentAttackIncludesTail = false;
  }
  currentAttackHeadVisualState = HeadAttackVisualState::None;
  currentAttackHasPerformed = false;
  headSlotTiming.MarkSlotStarted(GetCurrentLevelTic());
  DebugLogHeadAttackSlot(currentAttackHeadIndex, false, {});
  // The body keeps its look: only the striking head's layer changes.
  attackCastSprite = walkSprite ? walkSprite : defaultCast;
  attackPerfSprite = walkSprite ? walkSprite : defaultPerf;
}

// Clears up after an attack that ran its course or was cut short. With no current head the index
// is -1 and only the resets take effect.
void Hydra::CompleteHeadAttack() {
  if (IsValidHeadIndex(currentAttackHeadIndex)) {
    // Never having reached the perform phase makes the attack an interrupted one. This has to be
    // read before the flag is reset below.
    if (!currentAttackHasPerformed) {
      if (enableHeadCycleDebugLog) headCycleDebug.interruptedAttackCount += 1;
      DebugMarkCurrentHeadCycleSlotPrevented();
    }
    // Only a living head goes back to its idle layer; one lost during the attack keeps what its
    // new state shows.
    if (headRuntime[currentAttackHeadIndex].state == HeadState::Alive) {
      AsciiSprite* idle = heads[currentAttackHeadIndex].idleSprite.get();
      SetHeadLayer(currentAttackHeadIndex, idle);
      (void)PlayHeadAnimation(idle);
    }
  }
  // Undoes the swap made by PrepareHeadAttack, which put the walk sprite in both slots.
  attackCastSprite = defaultCast;
  attackPerfSprite = defaultPerf;
  currentAttackHeadVisualState = HeadAttackVisualState::None;
  currentAttackHasPerformed = false;
  currentAttackIncludesTail = false;
  currentAttackHeadIndex = -1;
}

// Runs the base tic with hostile cleared, which CanStartHeadAttackSlot also refuses. The guard
// object saves the old value before the change and puts it back on every way out, an exception
// included.
void Hydra::UpdateTicWhileSuppressingAttacks() {
  const bool wasHostile = hostile;
  struct Restore {
    bool& flag;
    bool value;
    ~Restore() { flag = value; }
  } restore{hostile, wasHostile};
  hostile = false;
  Enemy::UpdateTic();
}

// ---- The tail synced with a head slot.

void Hydra::TryStartReadyTailSyncedHeadSlot() {
  // Covers the case that CanStartHeadAttackSlot turns down: a ready weapon with the hero out of
  // reach. A head strikes here only together with the tail, whose pull brings the hero in.
  Weapon* w = weapon.get();
  Hero* hero = ActorRun::TheHero();
  if (headSlotTiming.HasSkippedDelay() || CurrentState() != State::Engaging || !hostile || !Alive() || !w ||
      !w->IsReady() || !hero || !hero->Alive() || !IsHeroOutsideHeadAttackXRange(hero))
    return;
  const int32_t h = PeekNextAttackHeadIndex();
  const bool tailBusy =
      tailAttackState == TailAttackState::Casting || tailAttackState == TailAttackState::Performing;
  if (IsHeadAvailableForAttack(h)) {
    // Taken when no tail is already moving for this head, so head and tail are planned together.
    // The other branch serves a tail that TryStartTailCombo started early, where the head only has
    // to wait for the right tic.
    if (h != reservedTailHeadAttackIndex || !tailBusy) {
      if (!IsTailReady()) return;
      const int32_t offset = GetTailStartOffsetFromHeadSlot();
      // A tail that needs more lead than the cast gives starts early instead.
      if (offset < 0) return;
      // Set before the head starts, because StartReservedTailHeadAttack refuses without a
      // reservation.
      reservedTailHeadAttackIndex = h;
      // An offset of 6 queues the tail for six tics into the slot, while 0 starts it along with
      // the head.
      if (offset > 0) {
        pendingTailStartDelayTics = offset;
      } else {
        StartTailAttack();
      }
      (void)StartReservedTailHeadAttack();
    } else if (IsReservedTailHeadStartReady()) {
      (void)StartReservedTailHeadAttack();
    }
    return;
  }
  // The lost head's turn still passes when the tail is moving or was meant for it. Otherwise the
  // turn stays where it is while the hero is out of reach.
  if (h == reservedTailHeadAttackIndex || tailBusy) {
    const int32_t consumed = ConsumeNextAttackHeadIndex();
    ClearReservedTailHeadAttack();
    StartSkippedHeadAttackSlot(consumed);
  }
}

// Returns true only when the attack was issued. Each failure after the first check also drops the
// reservation, so the tail is not blocked by a head that will not strike.
bool Hydra::StartReservedTailHeadAttack() {
  Weapon* w = weapon.get();
  if (reservedTailHeadAttackIndex < 0 || CurrentState() != State::Engaging || !w) return false;
  // The head may have been lost between reservation and start; its turn then passes as a silent
  // slot.
  if (!IsHeadAvailableForAttack(reservedTailHeadAttackIndex)) {
    const int32_t consumed = ConsumeNextAttackHeadIndex();
    ClearReservedTailHeadAttack();
    StartSkippedHeadAttackSlot(consumed);
    return false;
  }
  Hero* hero = ActorRun::TheHero();
  if (hero && hero->Alive()) {
    SetState(State::Attacking);
    // The weapon may have changed with the state; the hero is out of reach on purpose.
    if (Weapon* held = weapon.get()) held->Attack(hero, true);
    return true;
  }
  ClearReservedTailHeadAttack();
  return false;
}

// Asks what IsTailReady asks, plus a living hero out of reach. It does not require a ready weapon,
// because a slow tail has to start while the weapon is still on cooldown.
bool Hydra::CanStartTailComboPreparation() const {
  Weapon* w = weapon.get();
  const Hero* hero = ActorRun::TheHero();
  if (tailAttackState != TailAttackState::Ready || tailAttackCooldownTicsRemaining >= 1 ||
      pendingTailStartDelayTics >= 0 || reservedTailHeadAttackIndex >= 0 ||
      CurrentState() != State::Engaging || !hostile || !Alive() || !w || !hero || !hero->Alive())
    return false;
  w->UpdateAttackSpeed();
  w->UpdateRange();
  return IsHeroOutsideHeadAttackXRange(hero);
}

void Hydra::TryStartTailCombo() {
  if (!CanStartTailComboPreparation()) return;
  const int32_t next = PeekNextAttackHeadIndex();
  if (!IsHeadAvailableForAttack(next)) return;
  const int32_t offset = GetTailStartOffsetFromHeadSlot();
  // Handles only tails that need a head start. An offset of -14 starts the tail once 14 or fewer
  // tics remain before the next slot. The negation is done in 64 bits because the lowest int32 has
  // no positive counterpart.
  if (offset < 0 && -static_cast<int64_t>(offset) >= GetTicsUntilNextHeadSlotStart()) {
    reservedTailHeadAttackIndex = next;
    StartTailAttack();
  }
}

// Counts a queued tail down: -1 means nothing is queued, and a delay of 6 starts the tail on the
// sixth call. A delay already at 0 starts it at once.
void Hydra::UpdatePendingTailComboStarts() {
  if (pendingTailStartDelayTics < 0) return;
  const Hero* hero = ActorRun::TheHero();
  if (!hero || !hero->Alive()) {
    // Nobody to pull: the queued start and its head's reservation go.
    pendingTailStartDelayTics = -1;
    ClearReservedTailHeadAttack();
    return;
  }
  if (pendingTailStartDelayTics > 0) {
    pendingTailStartDelayTics -= 1;
    if (pendingTailStartDelayTics != 0) return;
  }
  // Back to -1 before the start, or the same queued tail would start again on the next tic.
  pendingTailStartDelayTics = -1;
  StartTailAttack();
}

// Clearing tailPullApplied arms the pull for this attack; ApplyTailPull does nothing while it is
// set.
void Hydra::StartTailAttack() {
  SetTailAttackState(TailAttackState::Casting);
  tailPullApplied = false;
  if (enableHeadCycleDebugLog) headCycleDebug.tailStartCount += 1;
}

// Elapsed time restarts with each state, so the cast and perform lengths are both measured from
// zero.
void Hydra::SetTailAttackState(TailAttackState newState) {
  tailAttackState = newState;
  tailAttackElapsedTics = 0;
}

void Hydra::UpdateTailAttackTic() {
  // Counted down before the state is handled, so a cooldown set further down in the same call
  // keeps its full length.
  if (tailAttackCooldownTicsRemaining > 0) tailAttackCooldownTicsRemaining -= 1;
  switch (tailAttackState) {
    case TailAttackState::Casting:
      tailAttackElapsedTics += 1;
      if (tailAttackElapsedTics >= GetTailAttackCastTics()) {
        SetTailAttackState(TailAttackState::Performing);
        // The cooldown begins with the pull, not with the return to Ready, so it runs during the
        // perform phase too.
        tailAttackCooldownTicsRemaining = std::max(0, tailAttackCooldownTics);
        ApplyTailPull();
      }
      break;
    case TailAttackState::Performing:
      tailAttackElapsedTics += 1;
      if (tailAttackElapsedTics >= GetTailAttackPerfTics()) SetTailAttackState(TailAttackState::Ready);
      break;
    case TailAttackState::Ready:
      break;
  }
}

// Places the hero a fixed distance to the left of the hydra, wherever he stood: at 100 with a
// distance of 8 he lands on 92. A negative distance counts as 0, and the row and height stay
// untouched.
void Hydra::ApplyTailPull() {
  if (tailPullApplied) return;
  tailPullApplied = true;
  if (Hero* hero = ActorRun::TheHero()) {
    hero->PositionX = static_cast<int32_t>(static_cast<int64_t>(PositionX) - std::max(0, tailPullDistance));
  }
  if (enableHeadCycleDebugLog) headCycleDebug.tailPullCount += 1;
}

// ---- Poses.

void Hydra::UpdateCurrentHeadAttackPose() {
  const Weapon* w = weapon.get();
  if (CurrentState() != State::Attacking || !IsHeadAvailableForAttack(currentAttackHeadIndex) || !w) return;
  if (w->IsCasting()) {
    ShowCurrentAttackHeadPose(HeadAttackVisualState::Cast, w->GetCastTics(), w->StateElapsedTics());
  } else if (w->IsPerforming()) {
    // Runs on each performing tic, but only the first one counts. A head lost during its cast
    // never gets here, so CompleteHeadAttack treats its attack as interrupted.
    MarkCurrentHeadAttackSuccessful();
    ShowCurrentAttackHeadPose(HeadAttackVisualState::Perf, w->GetPerfTics(), w->StateElapsedTics());
  }
}

// Successful means that the head reached its perform phase; whether the hero was hurt is not
// looked at. The head index is kept even with the log off.
void Hydra::MarkCurrentHeadAttackSuccessful() {
  if (!IsHeadAvailableForAttack(currentAttackHeadIndex) || currentAttackHasPerformed) return;
  currentAttackHasPerformed = true;
  lastSuccessfulAttackHeadIndex = currentAttackHeadIndex;
  if (!enableHeadCycleDebugLog) return;
  headCycleDebug.hitCount += 1;
  headCycleDebug.ticsSinceLastHit = 0;
}

namespace {

// Missing art falls back from perform to cast to idle, so the result is null only when the idle
// sprite is missing as well.
AsciiSprite* PoseOf(Hydra::HeadAttackVisualState visual, AsciiSprite* idle, AsciiSprite* cast,
                    AsciiSprite* perf) {
  switch (visual) {
    case Hydra::HeadAttackVisualState::Cast:
      return cast ? cast : idle;
    case Hydra::HeadAttackVisualState::Perf:
      return perf ? perf : (cast ? cast : idle);
    case Hydra::HeadAttackVisualState::None:
      break;
  }
  return idle;
}

}  // namespace

AsciiSprite* Hydra::GetAttackSprite(int32_t head, HeadAttackVisualState visualState) const {
  if (head < 0 || head >= HeadCount()) return nullptr;
  const HeadData& h = heads[head];
  return PoseOf(visualState, h.idleSprite.get(), h.attackCastSprite.get(), h.attackPerfSprite.get());
}

void Hydra::ShowCurrentAttackHeadPose(HeadAttackVisualState visualState, int32_t totalStateTics,
                                      int32_t elapsedTics) {
  AsciiSprite* sprite = GetAttackSprite(currentAttackHeadIndex, visualState);
  if (!sprite) return;
  // The layer changes only when the pose does. Its animation is stopped because the frame is set
  // by hand each tic from the elapsed time, and a running animation would compete with that.
  if (visualState != currentAttackHeadVisualState) {
    SetHeadLayer(currentAttackHeadIndex, sprite);
    StopHeadAnimation(sprite);
    currentAttackHeadVisualState = visualState;
  }
  SetHeadSpriteFrame(sprite, totalStateTics, elapsedTics);
}

void Hydra::UpdateTailAttackPose() {
  switch (tailAttackState) {
    case TailAttackState::Performing:
      ShowTailAttackPose(HeadAttackVisualState::Perf, GetTailAttackPerfTics(), tailAttackElapsedTics);
      break;
    case TailAttackState::Casting:
      ShowTailAttackPose(HeadAttackVisualState::Cast, GetTailAttackCastTics(), tailAttackElapsedTics);
      break;
    case TailAttackState::Ready:
      // The idle pose is restored once after an attack; doing it every tic would keep restarting
      // its animation.
      if (currentTailAttackVisualState != HeadAttackVisualState::None) RestoreTailIdlePose();
      break;
  }
}

AsciiSprite* Hydra::GetTailAttackSprite(HeadAttackVisualState visualState) const {
  return PoseOf(visualState, tailIdleSprite.get(), tailAttackCastSprite.get(), tailAttackPerfSprite.get());
}

void Hydra::ShowTailAttackPose(HeadAttackVisualState visualState, int32_t totalStateTics,
                               int32_t elapsedTics) {
  AsciiSprite* sprite = GetTailAttackSprite(visualState);
  if (!sprite) return;
  // Works like the head poses: one layer change per pose, then frames that follow the tail's own
  // elapsed tics.
  if (visualState != currentTailAttackVisualState) {
    SetTailLayer(sprite);
    StopHeadAnimation(sprite);
    currentTailAttackVisualState = visualState;
  }
  SetHeadSpriteFrame(sprite, totalStateTics, elapsedTics);
}

void Hydra::RestoreTailIdlePose() {
  AsciiSprite* idle = tailIdleSprite.get();
  SetTailLayer(idle);
  (void)PlayHeadAnimation(idle);
  currentTailAttackVisualState = HeadAttackVisualState::None;
}

}  // namespace glyphrun
