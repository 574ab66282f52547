// The hydra's body: its template, the armoured sleep and the wake, the order of one tic, the
// heads' loss and regrowth, the layers that show them, what scripts read and its death.
#include "content/act2/bosses/Hydra.h"

#include <cmath>
#include <utility>

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "actors/Weapon.h"
#include "content/story/bosses/BossParts.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "game/level/Level.h"
#include "game/level/RunMath.h"
#include "render/audio/Music.h"
#include "render/audio/MusicController.h"
#include "render/sprites/AsciiAnimation.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/MultilayerSprite.h"
#include "services/platform/AchievementController.h"

namespace glyphrun {

namespace {

// Runs the body's side of the fight. Template fields become child paths in ReadFields, sprite
// handles in Awake and layer slots in CacheHeadLayerIndices; from then on UpdateTic drives
// everything in a fixed order. Lost health, checked after a hit and once per tic, cuts heads, and
// each cut head moves through its states on tic counters kept in headRuntime. SetState ties the
// base foe's states to hydraState and starts or ends a head's strike. Swapping sprites in the
// body's layer list is what makes a head or tail change visible.
constexpr const char* TAIL_KEYS[3] = {"tailIdleSprite", "tailAttackCastSprite", "tailAttackPerfSprite"};

// Template strings are UTF-16 while the child paths are kept as UTF-8, so each path is converted
// once here.
std::string PathOf(const engine::TemplateFields& fields, std::string_view key) {
  return engine::Utf16ToUtf8(fields.String(key));
}

}  // namespace

// Each number falls back to the member's present value, so a field absent from the template keeps
// its default. Sprites are only noted as paths here; Awake looks them up in the object tree.
void Hydra::ReadFields(const engine::TemplateFields& fields) {
  Enemy::ReadFields(fields);
  headLossHealthPercentStep = fields.Float("headLossHealthPercentStep", headLossHealthPercentStep);
  headRegrowSeconds = fields.Float("headRegrowSeconds", headRegrowSeconds);
  tailAttackCastTics = fields.Int("tailAttackCastTics", tailAttackCastTics);
  tailAttackPerfTics = fields.Int("tailAttackPerfTics", tailAttackPerfTics);
  tailAttackCooldownTics = fields.Int("tailAttackCooldownTics", tailAttackCooldownTics);
  tailPullDistance = fields.Int("tailPullDistance", tailPullDistance);
  tailLeadTicsBeforeHeadPerf = fields.Int("tailLeadTicsBeforeHeadPerf", tailLeadTicsBeforeHeadPerf);
  enableHeadCycleDebugLog = fields.Bool("enableHeadCycleDebugLog", enableHeadCycleDebugLog);
  for (int i = 0; i < 3; ++i) tailPaths_[i] = PathOf(fields, TAIL_KEYS[i]);
  // A template without "heads" leaves the list as it was, while one that has it replaces the whole
  // list, so reading twice does not double the heads.
  if (fields.Has("heads")) {
    headPaths_.clear();
    for (const engine::TemplateFields& head : fields.Records("heads")) {
      headPaths_.push_back({PathOf(head, "idleSprite"), PathOf(head, "attackCastSprite"),
                            PathOf(head, "attackPerfSprite"), PathOf(head, "decapSprite"),
                            PathOf(head, "regrowSprite")});
    }
  }
}

void Hydra::Awake() {
  Enemy::Awake();
  engine::GameObject& root = gameObject();
  // With no paths read, heads already in place are kept; otherwise they are rebuilt in template
  // order, and that order is the index used everywhere else.
  if (!headPaths_.empty()) {
    heads.clear();
    for (const HeadPaths& p : headPaths_) {
      HeadData h;
      h.idleSprite = BossParts::Find<AsciiSprite>(root, p.idle, "idleSprite");
      h.attackCastSprite = BossParts::Find<AsciiSprite>(root, p.cast, "attackCastSprite");
      h.attackPerfSprite = BossParts::Find<AsciiSprite>(root, p.perf, "attackPerfSprite");
      h.decapSprite = BossParts::Find<AsciiSprite>(root, p.decap, "decapSprite");
      h.regrowSprite = BossParts::Find<AsciiSprite>(root, p.regrow, "regrowSprite");
      heads.push_back(h);
    }
  }
  engine::Handle<AsciiSprite>* tail[3] = {&tailIdleSprite, &tailAttackCastSprite, &tailAttackPerfSprite};
  for (int i = 0; i < 3; ++i) {
    if (!tailPaths_[i].empty()) *tail[i] = BossParts::Find<AsciiSprite>(root, tailPaths_[i], TAIL_KEYS[i]);
  }
  // Sprites are loaded before the layer slots are looked up. The lookup also sizes headRuntime,
  // without which no head index is valid.
  LoadHeadSprites();
  CacheHeadLayerIndices();
  tookDamage_ = OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void Hydra::Init() {
  Enemy::Init();
  // The body's layer list is filled when its own object wakes, after this one: read the
  // slots again once the whole tree is up, before any tic.
  if (layersCached_) return;
  // Once only: CacheHeadLayerIndices also resets headRuntime, so a later run would bring cut heads
  // back to Alive and wipe their timers.
  layersCached_ = true;
  CacheHeadLayerIndices();
}

void Hydra::OnDestroy() {
  // The callback captures this, so it must be gone before the object is. The exchange leaves an
  // empty subscription behind.
  OnCharacterTookDamage.Unsubscribe(std::exchange(tookDamage_, {}));
  Enemy::OnDestroy();
}

// Checks both lists, because heads and headRuntime are separate vectors and match in length only
// after CacheHeadLayerIndices has run.
bool Hydra::IsValidHeadIndex(int32_t index) const {
  return index >= 0 && index < HeadCount() && index < static_cast<int32_t>(headRuntime.size());
}

// Stricter than CanDecapHead: a head without an idle sprite can be cut but does not attack.
bool Hydra::IsHeadAvailableForAttack(int32_t index) const {
  return IsValidHeadIndex(index) && headRuntime[index].state == HeadState::Alive && heads[index].idleSprite;
}

int32_t Hydra::GetCurrentLevelTic() const {
  const Level* run = ActorRun::TheLevel();
  // Without a level the time reads as 0, so callers need no null check.
  return run ? run->gameTime() : 0;
}

// Entering Attacking puts back the weapon and poses saved in the default members, so those must be
// filled first, as SetState does. The other states change nothing but hydraState.
void Hydra::SetHydraState(HydraState newState) {
  hydraState = newState;
  if (newState != HydraState::Attacking) return;
  weapon = defaultWeapon;
  attackCastSprite = defaultCast;
  attackPerfSprite = defaultPerf;
  DebugStartHeadCycleFightTimer();
}

// Works out the hydra's own changes before handing over to the base. CurrentState() therefore
// still gives the old state throughout the switch, which is how the end of a strike is recognised.
void Hydra::SetState(State newState) {
  int32_t tiebreaker = 5;
  switch (newState) {
    case State::Sleeping:
      hydraState = HydraState::Asleep;
      break;
    case State::WakingUp:
      hydraState = HydraState::Asleep;
      // No wake while armoured: the foe's state stays as it was.
      if (Armor > 0) return;
      // The fight starts at full health, so anything lost during sleep does not count toward the
      // head-loss steps.
      SetHitpoints(MaxHitpoints);
      if (Hero* hero = ActorRun::TheHero()) {
        hero->PauseAI(WAKE_PAUSE_SECONDS);
        hero->CancelAttack();
      }
      PlayBossMusic();
      // Raised from 5 to 999 for the wake alone; the next state change that gets past the switch
      // sets it back to 5.
      tiebreaker = 999;
      break;
    case State::Dying:
      hydraState = HydraState::Dead;
      break;
    case State::Engaging:
    case State::Attacking:
      if (hydraState == HydraState::Asleep) {
        // The first engagement only takes up the fight; it prepares no head.
        defaultCast = attackCastSprite;
        // Saved before SetHydraState, which copies these members straight back into the live ones;
        // in the other order it would install empty handles.
        defaultPerf = attackPerfSprite;
        defaultWeapon = weapon;
        SetHydraState(HydraState::Attacking);
      } else if (newState == State::Attacking) {
        // Reached only when the fight is already under way: a strike begins here, and the branch
        // below ends it when the foe goes from Attacking back to Engaging.
        PrepareHeadAttack();
      } else if (CurrentState() == State::Attacking) {
        CompleteHeadAttack();
      }
      break;
  }
  sortTiebreaker = tiebreaker;
  Enemy::SetState(newState);
}

void Hydra::PlayBossMusic() {
  MusicController* music = MusicController::singleton();
  if (!music || !music->enabled()) return;
  // The track is started again through its own Play; with music off or no current track the wake
  // simply stays silent.
  if (Music* track = music->currentMusic()) track->Play(0.5f, 0);
}

// Awake, a hit is checked against the head-loss steps at once instead of waiting for the next tic.
// Asleep, it costs no head but sets the armour draining and restarts the sleeping animation.
void Hydra::HandleCharacterTookDamage(Character* character, const Damage& /*damage*/) {
  // Hits on other characters are ignored.
  if (character != this) return;
  if (hydraState != HydraState::Asleep) {
    EvaluateHeadLossThresholds();
    return;
  }
  armorPerSecond = ARMOR_DECAY_PER_SECOND;
  if (AsciiSprite* sleeping = sleepingSprite.get()) {
    if (auto* animation = sleeping->GetComponent<AsciiAnimation>()) BossParts::Restart(animation);
  }
}

// One tic in strict order: tail, then the head slot, then poses, then head loss and regrowth. The
// base update runs only when no skipped slot is being waited out, so a lost or skipped strike
// still takes up its time.
void Hydra::UpdateTic() {
  struct Guard {
    bool& flag;
    // Clears the flag however the function is left, so it cannot stay set after the tic.
    ~Guard() { flag = false; }
  } guard{isUpdatingHydraTic};
  isUpdatingHydraTic = true;
  DebugUpdateHeadCycleTic();
  UpdateTailAttackTic();
  UpdatePendingTailComboStarts();
  TryStartTailCombo();
  if (TryConsumeSkippedHeadAttackSlot()) {
    // The tic that consumes a skipped slot is itself suppressed; the delay left over is counted
    // down by the next branch on later tics.
    UpdateTicWhileSuppressingAttacks();
  } else if (headSlotTiming.HasSkippedDelay()) {
    headSlotTiming.skippedTicsRemaining -= 1;
    UpdateTicWhileSuppressingAttacks();
  } else {
    Enemy::UpdateTic();
    TryStartReadyTailSyncedHeadSlot();
  }
  // Poses come after the updates above so that they show this tic's state, and before head loss,
  // so that a head cut now keeps its decapitation sprite in the layer.
  UpdateCurrentHeadAttackPose();
  UpdateTailAttackPose();
  // Armour drained to zero or below is what ends the sleep; SetState refuses the wake while any is
  // left.
  if (CurrentState() == State::Sleeping && Armor <= 0) WakeUp();
  EvaluateHeadLossThresholds();
  // Runs after the loss check, so a head cut by that check spends its first transition tic now.
  // With no decapitation animation its count is 1 and it is Destroyed within the same tic.
  UpdateHeadTransitions();
  UpdateHeadRegrowClock();
}

// ---- Head loss.

void Hydra::EvaluateHeadLossThresholds() {
  // The negated comparison also turns away a NaN step, and the MaxHitpoints test guards the
  // division below.
  if (hydraState == HydraState::Asleep || !Alive() || HeadCount() < 1 || MaxHitpoints <= 0 ||
      !(headLossHealthPercentStep > 0))
    return;
  const float step = std::clamp(headLossHealthPercentStep, 0.01f, 100.0f);
  // A step of 25 gives 4 thresholds, a step of 30 gives 3 (at 30, 60 and 90 percent).
  const auto thresholds = static_cast<int32_t>(std::floor(100.0f / step));
  const float max = static_cast<float>(MaxHitpoints);
  const float lost =
      std::clamp((max - static_cast<float>(std::max(Hitpoints(), 0))) * 100.0f / max, 0.0f, 100.0f);
  // A loop, because one heavy hit can cross several steps. With 200 maximum health, a step of 25
  // and 90 left, 55 percent is lost, so the steps at 25 and 50 are both taken.
  while (headLossesTriggered < thresholds && lost >= step * static_cast<float>(headLossesTriggered + 1)) {
    const int32_t index = ResolveHeadLossIndex();
    if (index == -1) {
      // No living head is left to cut, so the step instead sends the head that has waited longest
      // back to the start of its regrowth.
      ResetOldestHeadRegrowTimerAfterNoTargetThreshold();
    } else {
      StartHeadDecapitation(index);
    }
    // Counted even when no head was cut; otherwise the loop would never end. Nothing here lowers
    // the count, so a step spent is not taken again after healing.
    headLossesTriggered += 1;
  }
}

// A head still winding up its strike is cut first, which costs the hydra that strike. Otherwise
// the search starts at the head due to attack next.
int32_t Hydra::ResolveHeadLossIndex() const {
  if (IsCurrentHeadAttackBeforePerf() && CanDecapHead(currentAttackHeadIndex)) return currentAttackHeadIndex;
  if (HeadCount() < 1) return -1;
  return ResolveNextViableDecapHeadIndex(nextAttackHeadIndex % HeadCount());
}

int32_t Hydra::ResolveNextViableDecapHeadIndex(int32_t startIndex) const {
  const int32_t n = HeadCount();
  if (n < 1 || startIndex < 0) return -1;
  for (int32_t k = 0; k < n; ++k) {
    // Wraps round the list: with 3 heads and a start of 2 the order is 2, 0, 1.
    const int32_t i = (startIndex + k) % n;
    if (CanDecapHead(i)) return i;
  }
  return -1;
}

bool Hydra::CanDecapHead(int32_t index) const {
  return IsValidHeadIndex(index) && headRuntime[index].state == HeadState::Alive;
}

void Hydra::StartHeadDecapitation(int32_t headIndex) {
  if (!CanDecapHead(headIndex)) return;
  // Kept from before the state change below, since SetState can run CompleteHeadAttack.
  const bool current = headIndex == currentAttackHeadIndex;
  if (current && CurrentState() == State::Attacking) {
    if (Weapon* w = weapon.get()) {
      // The lost strike's slot still takes its time, silently.
      const int32_t remaining = GetCurrentHeadAttackSlotRemainingTics();
      w->Interrupt();
      SetState(State::Engaging);
      headSlotTiming.PreserveRemainingDelay(remaining);
    }
  }
  // Drops the attack pose.
  if (current) currentAttackHeadVisualState = HeadAttackVisualState::None;
  // A strike reserved to go with the tail cannot use a head that has just been cut.
  if (headIndex == reservedTailHeadAttackIndex) ClearReservedTailHeadAttack();
  if (enableHeadCycleDebugLog) headCycleDebug.decapCount += 1;
  SetHeadState(headIndex, HeadState::Decapitating);
  AsciiSprite* decap = heads[headIndex].decapSprite.get();
  SetHeadLayer(headIndex, decap);
  HeadRuntime& r = headRuntime[headIndex];
  // At least 1 even without a sprite, so the transition always comes to an end.
  r.transitionTicsRemaining = PlayHeadAnimation(decap);
  r.regrowElapsedTics = 0;
}

void Hydra::CompleteHeadDecapitation(int32_t headIndex) {
  if (!IsValidHeadIndex(headIndex)) return;
  SetHeadState(headIndex, HeadState::Destroyed);
  // The regrowth clock already runs during the decapitation, so a long animation can use up the
  // whole wait and the head regrows at once. Otherwise its layer is emptied until the clock is
  // done.
  if (IsHeadRegrowTimerReady(headIndex)) {
    StartHeadRegrow(headIndex);
  } else {
    SetHeadLayer(headIndex, nullptr);
  }
}

void Hydra::StartHeadRegrow(int32_t headIndex) {
  // Only a Destroyed head may regrow, so one whose decapitation is still playing is left to finish
  // first.
  if (!IsValidHeadIndex(headIndex) || headRuntime[headIndex].state != HeadState::Destroyed) return;
  SetHeadState(headIndex, HeadState::Regrowing);
  AsciiSprite* regrow = heads[headIndex].regrowSprite.get();
  // Without a regrowth sprite the idle one is shown instead, and the transition then lasts a
  // single tic.
  SetHeadLayer(headIndex, regrow ? regrow : heads[headIndex].idleSprite.get());
  HeadRuntime& r = headRuntime[headIndex];
  r.transitionTicsRemaining = PlayHeadAnimation(regrow);
  r.regrowElapsedTics = 0;
}

void Hydra::CompleteHeadRegrow(int32_t headIndex) {
  if (!IsValidHeadIndex(headIndex)) return;
  SetHeadState(headIndex, HeadState::Alive);
  if (enableHeadCycleDebugLog) headCycleDebug.regrowCount += 1;
  headRuntime[headIndex].regrowElapsedTics = 0;
  AsciiSprite* idle = heads[headIndex].idleSprite.get();
  SetHeadLayer(headIndex, idle);
  (void)PlayHeadAnimation(idle);
}

// Counts down each running transition and finishes it on the tic it reaches zero. A head moves at
// most one state per tic here: one that goes straight from decapitation into regrowth gets a new
// count, first lowered on the next tic.
void Hydra::UpdateHeadTransitions() {
  for (int32_t i = 0; i < static_cast<int32_t>(headRuntime.size()); ++i) {
    HeadRuntime& r = headRuntime[i];
    // Zero means no transition is running; without this test an idle head would count down below
    // zero.
    if (r.transitionTicsRemaining <= 0) continue;
    r.transitionTicsRemaining -= 1;
    if (r.transitionTicsRemaining != 0) continue;
    if (r.state == HeadState::Regrowing) {
      CompleteHeadRegrow(i);
    } else if (r.state == HeadState::Decapitating) {
      CompleteHeadDecapitation(i);
    }
  }
}

// Counts from the cut, not from the end of the animation. At 8 seconds the wait is 240 tics, so a
// 24-tic decapitation leaves about 216 with the head gone. With headRegrowSeconds at zero or below
// the clock stands still and cut heads stay lost.
void Hydra::UpdateHeadRegrowClock() {
  if (hydraState != HydraState::Attacking || HeadCount() < 1 || !(headRegrowSeconds > 0)) return;
  for (int32_t i = 0; i < static_cast<int32_t>(headRuntime.size()); ++i) {
    if (!IsHeadRegrowClockRunning(i)) continue;
    headRuntime[i].regrowElapsedTics = RunMath::Add(headRuntime[i].regrowElapsedTics, 1);
    if (headRuntime[i].state == HeadState::Destroyed && IsHeadRegrowTimerReady(i)) StartHeadRegrow(i);
  }
}

void Hydra::ResetOldestHeadRegrowTimerAfterNoTargetThreshold() {
  const int32_t oldest = ResolveOldestHeadRegrowTimerIndex();
  if (oldest < 0) return;
  SetHeadRegrowElapsedTics(oldest, 0);
  if (enableHeadCycleDebugLog) headCycleDebug.noTargetRegrowResetCount += 1;
}

// The largest elapsed count wins. The comparison is strict, so on a tie the head that comes first
// in the rotation from nextAttackHeadIndex is kept.
int32_t Hydra::ResolveOldestHeadRegrowTimerIndex() const {
  const int32_t n = HeadCount();
  if (n < 1) return -1;
  int32_t best = -1;
  for (int32_t k = 0; k < n; ++k) {
    const int32_t i = (nextAttackHeadIndex % n + k) % n;
    if (!IsHeadRegrowTimerResetEligible(i)) continue;
    if (best < 0 || headRuntime[i].regrowElapsedTics > headRuntime[best].regrowElapsedTics) best = i;
  }
  return best;
}

bool Hydra::IsHeadRegrowTimerResetEligible(int32_t headIndex) const {
  return IsHeadRegrowClockRunning(headIndex);
}

bool Hydra::IsHeadRegrowClockRunning(int32_t headIndex) const {
  if (!IsValidHeadIndex(headIndex)) return false;
  const HeadState s = headRuntime[headIndex].state;
  return s == HeadState::Decapitating || s == HeadState::Destroyed;
}

bool Hydra::IsHeadRegrowTimerReady(int32_t headIndex) const {
  return GetHeadRegrowElapsedTics(headIndex) >= GetHeadRegrowTics();
}

int32_t Hydra::GetHeadRegrowTics() const {
  // Rounds to the nearest tic, with halves going to the even number under the default rounding
  // mode: 0.75 s is 22.5 tics and becomes 22.
  const float tics = std::nearbyint(headRegrowSeconds * static_cast<float>(TicsPerSecond));
  if (!(tics >= 1)) return 1;
  // The float constant is really 2 to the power 31, and converting a value that large to int32_t
  // would be undefined, so it is capped first.
  return tics >= 2147483647.0f ? 2147483647 : static_cast<int32_t>(tics);
}

// Gives -1 when regrowth is off or the index is invalid. A living head, whose elapsed count is 0,
// reads as the full wait.
int32_t Hydra::GetHeadRegrowRemainingTics(int32_t headIndex) const {
  if (!(headRegrowSeconds > 0) || !IsValidHeadIndex(headIndex)) return -1;
  return std::max(0, GetHeadRegrowTics() - headRuntime[headIndex].regrowElapsedTics);
}

int32_t Hydra::GetHeadRegrowElapsedTics(int32_t headIndex) const {
  return IsValidHeadIndex(headIndex) ? headRuntime[headIndex].regrowElapsedTics : 0;
}

void Hydra::SetHeadRegrowElapsedTics(int32_t headIndex, int32_t value) {
  if (IsValidHeadIndex(headIndex)) headRuntime[headIndex].regrowElapsedTics = std::max(0, value);
}

// State changes go through here so that the two summary counts stay in step with headRuntime.
void Hydra::SetHeadState(int32_t headIndex, HeadState newState) {
  if (!IsValidHeadIndex(headIndex) || headRuntime[headIndex].state == newState) return;
  headRuntime[headIndex].state = newState;
  RefreshHeadStateSummary();
}

// Recounts from scratch. A regrowing head is in both counts: one Alive, one Destroyed and one
// Regrowing give 2 unavailable and 1 regrowing.
void Hydra::RefreshHeadStateSummary() {
  unavailableHeadCount = 0;
  regrowingHeadCount = 0;
  for (const HeadRuntime& r : headRuntime) {
    unavailableHeadCount += r.state != HeadState::Alive;
    regrowingHeadCount += r.state == HeadState::Regrowing;
  }
}

// ---- Layers and poses.

void Hydra::CacheHeadLayerIndices() {
  // The cast gives null when the walk sprite is not multilayered; all slots then stay at -1 and
  // layer changes are ignored.
  idleMultilayerSprite = engine::Handle<MultilayerSprite>(dynamic_cast<MultilayerSprite*>(walkSprite.get()));
  tailLayerIndex = -1;
  // Resets every head to Alive with cleared timers, so this belongs to setup and not to the fight.
  headRuntime.assign(heads.size(), HeadRuntime{});
  const MultilayerSprite* body = idleMultilayerSprite.get();
  // Dereferences body without a check, so each call below tests body first.
  auto indexOf = [body](const AsciiSprite* sprite) {
    for (size_t k = 0; k < body->additionalLayers.size(); ++k) {
      if (body->additionalLayers[k].get() == sprite) return static_cast<int32_t>(k);
    }
    return -1;
  };
  const auto layers = body ? static_cast<int32_t>(body->additionalLayers.size()) : 0;
  if (body && tailIdleSprite) tailLayerIndex = indexOf(tailIdleSprite.get());
  // When the sprite is not found in the list, positions decide: slot 2 for the tail and slot i + 3
  // for head i. With 5 layers heads 0 and 1 get slots 3 and 4, and head 2 gets none.
  if (body && tailLayerIndex < 0 && layers >= 3) tailLayerIndex = 2;
  for (int32_t i = 0; i < HeadCount(); ++i) {
    HeadRuntime& r = headRuntime[i];
    if (body && heads[i].idleSprite) r.layerIndex = indexOf(heads[i].idleSprite.get());
    if (body && r.layerIndex < 0 && i + 3 < layers) r.layerIndex = i + 3;
  }
  RefreshHeadStateSummary();
}

namespace {

// A null sprite empties the slot.
void PutInLayer(MultilayerSprite* body, int32_t index, AsciiSprite* sprite) {
  if (!body || index < 0 || index >= static_cast<int32_t>(body->additionalLayers.size())) return;
  body->additionalLayers[index] = engine::Handle<AsciiSprite>(sprite);
  // A sprite newly put in a slot may still face the other way, so it takes over the body's present
  // flip.
  if (sprite && body->flipAllLayers) {
    sprite->SetFlipX(body->flipX());
    sprite->SetFlipY(body->flipY());
  }
}

}  // namespace

void Hydra::SetHeadLayer(int32_t headIndex, AsciiSprite* sprite) {
  if (!IsValidHeadIndex(headIndex)) return;
  PutInLayer(idleMultilayerSprite.get(), headRuntime[headIndex].layerIndex, sprite);
}

void Hydra::SetTailLayer(AsciiSprite* sprite) {
  PutInLayer(idleMultilayerSprite.get(), tailLayerIndex, sprite);
}

// Restarts the animation and returns its length in tics, rounded up so that it is not cut short:
// 1.01 s is 30.3 tics and becomes 31. Never less than 1, because UpdateHeadTransitions skips a
// count of 0 and the head would be stuck in its state.
int32_t Hydra::PlayHeadAnimation(AsciiSprite* sprite) {
  auto* animation = sprite ? sprite->GetComponent<AsciiAnimation>() : nullptr;
  if (!animation) return 1;
  BossParts::Restart(animation);
  // In float, as the duration is kept: 0.8 s is 24 tics, not 25.
  const float tics = std::ceil(animation->duration * static_cast<float>(TicsPerSecond));
  if (!(tics >= 1)) return 1;
  return tics >= 2147483647.0f ? 2147483647 : static_cast<int32_t>(tics);
}

void Hydra::StopHeadAnimation(AsciiSprite* sprite) {
  if (auto* animation = sprite ? sprite->GetComponent<AsciiAnimation>() : nullptr) animation->Stop();
}

// Spreads a sprite's frames over a state of any length. With 4 frames over 40 tics, tic 10 shows
// frame 1 and tic 25 shows frame 2.
void Hydra::SetHeadSpriteFrame(AsciiSprite* sprite, int32_t totalStateTics, int32_t elapsedTics) {
  if (!sprite) return;
  const int frames = sprite->FrameCount();
  if (totalStateTics < 1 || frames < 1) {
    sprite->SetFrameIndex(0);
  } else if (elapsedTics >= totalStateTics - 1) {
    sprite->SetFrameIndex(frames - 1);
  } else {
    // Multiplied in 64 bits so that a long state with many frames cannot overflow.
    const int64_t at = static_cast<int64_t>(std::max(elapsedTics, 0)) * frames / totalStateTics;
    sprite->SetFrameIndex(static_cast<int>(at));
  }
}

// Loads every pose in Awake, before any head or tail has to show it. Empty handles are skipped.
void Hydra::LoadHeadSprites() {
  LoadHeadSprite(tailIdleSprite.get());
  LoadHeadSprite(tailAttackCastSprite.get());
  LoadHeadSprite(tailAttackPerfSprite.get());
  for (const HeadData& h : heads) {
    for (const auto* s :
         {&h.idleSprite, &h.attackCastSprite, &h.attackPerfSprite, &h.decapSprite, &h.regrowSprite})
      LoadHeadSprite(s->get());
  }
}

void Hydra::LoadHeadSprite(AsciiSprite* sprite) {
  if (sprite) sprite->Load();
}

// ---- What scripts read, and death.

int32_t Hydra::GetStateNumericRepresentation() const {
  const State s = CurrentState();
  // Outside the fight the head counts say nothing useful, so the base's number is passed on.
  if (s == State::Sleeping || s == State::WakingUp || s == State::Dying)
    return Enemy::GetStateNumericRepresentation();
  int32_t value =
      unavailableHeadCount * DestroyedHeadStateValue +
      (regrowingHeadCount >= 1 ? AllHeadsAliveStateValue + RegrowingHeadStateValue : AllHeadsAliveStateValue);
  if (IsTailPartOfCurrentAttack()) value += TailAttackStateValue;
  if (const Weapon* w = weapon.get(); w && s == State::Attacking) {
    if (w->IsCasting()) value += CastingStateValue;
    if (w->IsPerforming()) value += PerformingStateValue;
  }
  return value;
}

void Hydra::Die(DeathReason reason, const Damage* damage) {
  // Read before the base call, which can end the life; afterwards a first death could not be told
  // from a repeated one.
  const bool wasAlive = Alive();
  Enemy::Die(reason, damage);
  if (!wasAlive) return;
  DebugLogFinalSummary(reason);
  // Reported once, by the death that ended it: a second call on a fallen boss is no new defeat.
  if (!Alive()) AchievementController::singleton().ReportHrimnirDefeated();
}

}  // namespace glyphrun
