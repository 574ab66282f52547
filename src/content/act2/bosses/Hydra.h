// The many-headed boss of the thundering fortress: it sleeps behind its armour, then strikes
// with its heads in a fixed rotation of weapon-length slots, loses a head at each step of lost
// health and regrows it later; its tail pulls a hero who stands out of reach.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actors/Enemy.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

// Declares the boss as a foe whose heads each pair a fixed set of sprites with a changing runtime
// record, joined by their shared index. Template values are set first, the live members follow
// from them, and the methods fall into groups for head loss, layers, attack slots and the log. The
// groups work on the same public members, so a change to an index or counter in one is seen by the
// others. An index of -1 stands for none throughout.
class AsciiSprite;
class MultilayerSprite;
class Weapon;

// Keeps its own hydraState beside the base foe's State; SetState is where the two are brought
// together, so a change to one should be checked against the other.
class Hydra : public Enemy {
 public:
  // A head goes round in this order and back to Alive. The regrowth clock runs in Decapitating and
  // Destroyed, and only an Alive head can be cut.
  enum class HeadState : int32_t { Alive = 0, Decapitating = 1, Destroyed = 2, Regrowing = 3 };
  // Asleep lasts from the start through the wake-up and ends at the first Engaging or Attacking
  // state.
  enum class HydraState : int32_t { Asleep = 0, Attacking = 1, Dead = 2 };
  enum class HeadAttackVisualState : int32_t { None = 0, Cast = 1, Perf = 2 };
  enum class TailAttackState : int32_t { Ready = 0, Casting = 1, Performing = 2 };

  // Any of these handles may be empty: a missing regrowth sprite is replaced by the idle one, and
  // a missing animation counts as one tic long.
  struct HeadData {
    engine::Handle<AsciiSprite> idleSprite, attackCastSprite, attackPerfSprite, decapSprite, regrowSprite;
  };

  // Entry i belongs to heads[i]; the list is rebuilt at the same length whenever the layer slots
  // are looked up.
  struct HeadRuntime {
    HeadState state = HeadState::Alive;
    // Slot in the body's additionalLayers; at -1 the head still lives and dies but its sprite
    // changes are not shown.
    int32_t layerIndex = -1;
    // Tics left of the decapitation or regrowth animation; 0 means none is running.
    int32_t transitionTicsRemaining = 0;
    // Tics since the cut, set back to 0 when regrowth starts or when a head-loss step finds no
    // head to cut.
    int32_t regrowElapsedTics = 0;
  };

  // Holds the time of strikes that do not take place. While skippedTicsRemaining is above 0 the
  // hydra's tic lowers it by one and suppresses attacks, so the rotation keeps its rhythm.
  struct HeadSlotTiming {
    int32_t skippedTicsRemaining = 0;
    int32_t currentSlotStartTic = -1;

    [[nodiscard]] bool HasSkippedDelay() const { return skippedTicsRemaining > 0; }
    void MarkSlotStarted(int32_t currentTic) { currentSlotStartTic = currentTic; }
    // The tic the slot starts in is its first.
    void StartSkippedSlotDelay(int32_t totalSlotTics) {
      // A slot of 40 tics leaves 39 to wait, and one of 1 tic or less leaves none.
      skippedTicsRemaining = totalSlotTics < 2 ? 0 : totalSlotTics - 1;
    }
    void PreserveRemainingDelay(int32_t remainingTics) {
      // Keeps the longer wait: with 12 tics pending, a remainder of 20 raises it to 20 and a
      // remainder of 5 changes nothing.
      skippedTicsRemaining = std::max(skippedTicsRemaining, remainingTics);
    }
    [[nodiscard]] int32_t GetRemainingSlotTics(int32_t currentTic, int32_t totalSlotTics,
                                               bool countCurrentTic) const;
  };

  // Figures for the log. The counts of cuts, regrowths and timer resets go up only while
  // enableHeadCycleDebugLog is set, so game rules must not depend on them.
  struct HeadCycleDebugState {
    int32_t slotNumber = 0;
    int32_t lastSlotStartTic = -1;
    int32_t ticsSinceLastHit = 0;
    int32_t fightStartTic = -1;
    bool finalLogPrinted = false;
    int32_t attackStartedCount = 0;
    int32_t skippedSlotCount = 0;
    int32_t hitCount = 0;
    int32_t interruptedAttackCount = 0;
    int32_t decapCount = 0;
    int32_t regrowCount = 0;
    int32_t noTargetRegrowResetCount = 0;
    int32_t tailStartCount = 0;
    int32_t tailPullCount = 0;
    int32_t recentSlotCount = 0;
    uint32_t recentPreventedFlags = 0;
    int32_t fullPreventedWindowCount = 0;
    int32_t totalPreventedInFullWindows = 0;

    [[nodiscard]] int32_t RecentSlotCount() const { return recentSlotCount; }
    void Tick(bool hasLastHit);
    void StartFightTimer(int32_t currentTic);
    void RecordSlot(bool prevented, int32_t headCount);
    [[nodiscard]] int32_t CountRecentPreventedSlots() const;
    void MarkCurrentSlotPrevented(int32_t headCount);
    [[nodiscard]] std::u16string FormatAveragePreventedIn3() const;
  };

  // Turns seconds into tics for regrowth and animation lengths; it has to agree with the rate at
  // which UpdateTic is called, or both drift from real time.
  static constexpr int32_t TicsPerSecond = 30;
  // The base of the number scripts read during the fight; the values below are added to it. The
  // tail's 5 plus casting 1 or performing 2 gives 6 or 7, so the last digit tells the cases apart.
  static constexpr int32_t AllHeadsAliveStateValue = 100;
  static constexpr int32_t DestroyedHeadStateValue = 100;
  static constexpr int32_t RegrowingHeadStateValue = 50;
  static constexpr int32_t TailAttackStateValue = 5;
  static constexpr int32_t CastingStateValue = 1;
  static constexpr int32_t PerformingStateValue = 2;
  // Negative because it is assigned to armorPerSecond, where it has to lower the armour; it takes
  // effect with the first hit on the sleeper.
  static constexpr float ARMOR_DECAY_PER_SECOND = -10;
  // How long the hero's AI is paused when the hydra wakes.
  static constexpr float WAKE_PAUSE_SECONDS = 5.2f;
  static constexpr int32_t NO_WEAPON_SLOT_TICS = 30;

  // ---- Set on the template (sprites are child paths).
  std::vector<HeadData> heads;
  // Percent of maximum health per head lost. At 25 the steps lie at 75, 50 and 25 percent health
  // left, with a last one at zero; zero or below turns head loss off.
  float headLossHealthPercentStep = 25;
  // Counted from the cut, so 8 is 240 tics including the decapitation animation. Zero or below
  // means cut heads do not regrow.
  float headRegrowSeconds = 8;
  engine::Handle<AsciiSprite> tailIdleSprite, tailAttackCastSprite, tailAttackPerfSprite;
  // Read this and the performing time through their getters, which raise a zero or negative
  // template value to 1 tic.
  int32_t tailAttackCastTics = 40;
  int32_t tailAttackPerfTics = 10;
  int32_t tailAttackCooldownTics = 90;
  int32_t tailPullDistance = 5;
  int32_t tailLeadTicsBeforeHeadPerf = 5;
  bool enableHeadCycleDebugLog = true;

  // ---- Live.
  engine::Handle<AsciiSprite> defaultCast, defaultPerf;
  // Taken from weapon at the first engagement, together with the two default poses, and put back
  // by SetHydraState.
  engine::Handle<Weapon> defaultWeapon;
  engine::Handle<MultilayerSprite> idleMultilayerSprite;
  HydraState hydraState = HydraState::Asleep;
  std::vector<HeadRuntime> headRuntime;
  // The head whose strike is current. Cutting it also drops its pose and, during the Attacking
  // state, interrupts the weapon.
  int32_t currentAttackHeadIndex = -1;
  // Also the starting point for choosing which head to cut and for breaking ties between regrowth
  // timers.
  int32_t nextAttackHeadIndex = 0;
  // Counts health steps used up, not heads cut: a step that found no living head is included.
  int32_t headLossesTriggered = 0;
  // This and the count below are derived from headRuntime by RefreshHeadStateSummary; writing a
  // head's state directly leaves them stale.
  int32_t unavailableHeadCount = 0;
  int32_t regrowingHeadCount = 0;
  int32_t tailLayerIndex = -1;
  // True only while UpdateTic is running, whichever way it ends.
  bool isUpdatingHydraTic = false;
  HeadSlotTiming headSlotTiming;
  TailAttackState tailAttackState = TailAttackState::Ready;
  int32_t tailAttackElapsedTics = 0;
  int32_t tailAttackCooldownTicsRemaining = 0;
  bool tailPullApplied = false;
  HeadAttackVisualState currentTailAttackVisualState = HeadAttackVisualState::None;
  // Cleared when the reserved head is cut, so the tail does not wait for a head that is gone.
  int32_t reservedTailHeadAttackIndex = -1;
  int32_t pendingTailStartDelayTics = -1;
  HeadAttackVisualState currentAttackHeadVisualState = HeadAttackVisualState::None;
  bool currentAttackHasPerformed = false;
  bool currentAttackIncludesTail = false;
  int32_t lastSuccessfulAttackHeadIndex = -1;
  HeadCycleDebugState headCycleDebug;

  using Enemy::Die;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Init() override;
  void OnDestroy() override;
  void UpdateTic() override;
  // The using-declaration above keeps other Die overloads of the base visible, which this override
  // would otherwise hide.
  void Die(DeathReason reason, const Damage* damage) override;
  // May refuse: a wake-up asked for while armour remains returns without reaching the base, so
  // callers cannot assume the new state was taken.
  void SetState(State newState) override;
  [[nodiscard]] int32_t GetStateNumericRepresentation() const override;

  void SetHydraState(HydraState newState);
  [[nodiscard]] int32_t HeadCount() const { return static_cast<int32_t>(heads.size()); }
  [[nodiscard]] bool IsValidHeadIndex(int32_t index) const;
  [[nodiscard]] bool IsHeadAvailableForAttack(int32_t index) const;
  [[nodiscard]] int32_t GetCurrentLevelTic() const;
  void PlayBossMusic();

  // ---- Head loss and regrowth (Hydra.cpp).
  void EvaluateHeadLossThresholds();
  // Returns -1 when no head is Alive, which the caller still treats as a step used.
  [[nodiscard]] int32_t ResolveHeadLossIndex() const;
  [[nodiscard]] int32_t ResolveNextViableDecapHeadIndex(int32_t startIndex) const;
  [[nodiscard]] bool CanDecapHead(int32_t index) const;
  void StartHeadDecapitation(int32_t headIndex);
  void CompleteHeadDecapitation(int32_t headIndex);
  void StartHeadRegrow(int32_t headIndex);
  void CompleteHeadRegrow(int32_t headIndex);
  void UpdateHeadTransitions();
  void UpdateHeadRegrowClock();
  void ResetOldestHeadRegrowTimerAfterNoTargetThreshold();
  [[nodiscard]] int32_t ResolveOldestHeadRegrowTimerIndex() const;
  [[nodiscard]] bool IsHeadRegrowTimerResetEligible(int32_t headIndex) const;
  [[nodiscard]] bool IsHeadRegrowClockRunning(int32_t headIndex) const;
  [[nodiscard]] bool IsHeadRegrowTimerReady(int32_t headIndex) const;
  [[nodiscard]] int32_t GetHeadRegrowTics() const;
  [[nodiscard]] int32_t GetHeadRegrowRemainingTics(int32_t headIndex) const;
  [[nodiscard]] int32_t GetHeadRegrowElapsedTics(int32_t headIndex) const;
  void SetHeadRegrowElapsedTics(int32_t headIndex, int32_t value);
  void SetHeadState(int32_t headIndex, HeadState newState);
  void RefreshHeadStateSummary();

  // ---- Layers and poses (Hydra.cpp).
  void CacheHeadLayerIndices();
  void SetHeadLayer(int32_t headIndex, AsciiSprite* sprite);
  void SetTailLayer(AsciiSprite* sprite);
  // The result is used directly as a transition count, so it must stay at 1 or more.
  static int32_t PlayHeadAnimation(AsciiSprite* sprite);
  static void StopHeadAnimation(AsciiSprite* sprite);
  static void SetHeadSpriteFrame(AsciiSprite* sprite, int32_t totalStateTics, int32_t elapsedTics);
  void LoadHeadSprites();
  static void LoadHeadSprite(AsciiSprite* sprite);

  // ---- Slots and the tail (HydraSlots.cpp).
  [[nodiscard]] int32_t GetSkippedHeadAttackTics() const;
  // Same length as a skipped slot, so a strike that happens and one that does not are expected to
  // take equal time.
  [[nodiscard]] int32_t GetExpectedHeadSlotTics() const { return GetSkippedHeadAttackTics(); }
  [[nodiscard]] int32_t PeekNextAttackHeadIndex() const;
  int32_t ConsumeNextAttackHeadIndex();
  [[nodiscard]] bool IsHeroOutsideHeadAttackXRange(const Character* hero) const;
  [[nodiscard]] bool IsAttackSlotReadyThisTic() const;
  [[nodiscard]] int32_t GetTailAttackCastTics() const { return std::max(1, tailAttackCastTics); }
  [[nodiscard]] int32_t GetTailAttackPerfTics() const { return std::max(1, tailAttackPerfTics); }
  [[nodiscard]] int32_t GetTailStartOffsetFromHeadSlot() const;
  [[nodiscard]] int32_t GetTicsUntilNextHeadSlotStart() const;
  [[nodiscard]] int32_t DebugGetTailPullInTics() const;
  [[nodiscard]] bool IsTailReady() const;
  [[nodiscard]] bool IsTailPartOfCurrentAttack() const;
  [[nodiscard]] int32_t GetCurrentHeadAttackSlotRemainingTics() const;
  [[nodiscard]] bool IsReservedTailHeadStartReady() const;
  [[nodiscard]] bool IsCurrentHeadAttackBeforePerf() const;
  [[nodiscard]] bool CanStartHeadAttackSlot() const;
  bool TryConsumeSkippedHeadAttackSlot();
  void StartSkippedHeadAttackSlot(int32_t skippedHeadIndex);
  void PrepareHeadAttack();
  void CompleteHeadAttack();
  void TryStartReadyTailSyncedHeadSlot();
  bool StartReservedTailHeadAttack();
  void ClearReservedTailHeadAttack() { reservedTailHeadAttackIndex = -1; }
  [[nodiscard]] bool CanStartTailComboPreparation() const;
  void TryStartTailCombo();
  void UpdatePendingTailComboStarts();
  void StartTailAttack();
  void UpdateTailAttackTic();
  void SetTailAttackState(TailAttackState newState);
  void ApplyTailPull();
  void UpdateTicWhileSuppressingAttacks();
  void UpdateCurrentHeadAttackPose();
  void MarkCurrentHeadAttackSuccessful();
  [[nodiscard]] AsciiSprite* GetAttackSprite(int32_t head, HeadAttackVisualState visualState) const;
  void ShowCurrentAttackHeadPose(HeadAttackVisualState visualState, int32_t totalStateTics,
                                 int32_t elapsedTics);
  void UpdateTailAttackPose();
  [[nodiscard]] AsciiSprite* GetTailAttackSprite(HeadAttackVisualState visualState) const;
  void ShowTailAttackPose(HeadAttackVisualState visualState, int32_t totalStateTics, int32_t elapsedTics);
  void RestoreTailIdlePose();

  // ---- The head-cycle log (HydraLog.cpp); each does nothing while the log is off.
  void DebugUpdateHeadCycleTic();
  void DebugStartHeadCycleFightTimer();
  void DebugMarkCurrentHeadCycleSlotPrevented();
  void DebugLogHeadAttackSlot(int32_t headIndex, bool skipped, const std::u16string& skipReason);
  void DebugLogFinalSummary(DeathReason reason);
  [[nodiscard]] static std::u16string GetHeadDisplayIndex(int32_t index);
  [[nodiscard]] std::u16string GetHeadUnavailableReason(int32_t index) const;
  [[nodiscard]] std::u16string DebugFormatHeadState(int32_t index) const;
  [[nodiscard]] std::u16string FormatHeadRegrowRemainingTics(int32_t index) const;
  [[nodiscard]] std::u16string DebugFormatHeads() const;
  [[nodiscard]] std::u16string DebugFormatSlotGap(int32_t slotStartTic) const;
  [[nodiscard]] std::u16string DebugFormatLastHit() const;
  [[nodiscard]] std::u16string DebugFormatDecapTarget() const;
  [[nodiscard]] std::u16string DebugFormatTail() const;

 private:
  void HandleCharacterTookDamage(Character* character, const Damage& damage);

  // Child paths of one head, held between ReadFields and Awake, since the sprites are only looked
  // up once the object wakes.
  struct HeadPaths {
    std::string idle, cast, perf, decap, regrow;
  };
  // Empty when the template lists no heads; Awake then leaves the heads member alone.
  std::vector<HeadPaths> headPaths_;
  // In the order idle, cast, perf, which must match both TAIL_KEYS and the handle array in Awake.
  std::string tailPaths_[3];
  engine::Subscription tookDamage_;
  // Set by the first Init, so that a repeated call cannot reset the heads in mid-fight.
  bool layersCached_ = false;
};

}  // namespace glyphrun

// Stands after the class because a nested enum can only be named once Hydra is complete. A new
// head state needs an entry here too, or it has no name in the table.
template <>
struct glyphrun::EnumNames<glyphrun::Hydra::HeadState> {
  using E = glyphrun::Hydra::HeadState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Alive, u"Alive"},
                                                                  {E::Decapitating, u"Decapitating"},
                                                                  {E::Destroyed, u"Destroyed"},
                                                                  {E::Regrowing, u"Regrowing"}};
};

// Has to be kept level with HydraState in the same way.
template <>
struct glyphrun::EnumNames<glyphrun::Hydra::HydraState> {
  using E = glyphrun::Hydra::HydraState;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Asleep, u"Asleep"}, {E::Attacking, u"Attacking"}, {E::Dead, u"Dead"}};
};
