// The hydra's head-cycle log: one line per slot and one summary at its death, for tuning the
// rhythm of heads and tail; it never changes the fight.
#include <bit>

#include "actors/Weapon.h"
#include "content/act2/bosses/Hydra.h"
#include "foundation/Utils.h"
#include "foundation/core/NumberFormat.h"

namespace glyphrun {

namespace {

std::u16string Num(int64_t v) {
  return NumberFormat::Integer(v, {}, 64);
}

// Sets the lowest `bits` bits, so 3 gives 0b111. A full 32 is its own case because shifting a
// 32-bit value by 32 is undefined.
uint32_t WindowMask(int32_t bits) {
  return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

}  // namespace

// ---- The record.

void Hydra::HeadCycleDebugState::Tick(bool hasLastHit) {
  // The count runs only once some head has struck. It adds through unsigned so that a very long
  // wait wraps instead of overflowing a signed integer.
  if (hasLastHit) ticsSinceLastHit = static_cast<int32_t>(static_cast<uint32_t>(ticsSinceLastHit) + 1u);
}

// A negative start tic means the timer has not started. The first call wins; later ones leave the
// start alone, so the duration covers the whole fight.
void Hydra::HeadCycleDebugState::StartFightTimer(int32_t currentTic) {
  if (fightStartTic < 0) fightStartTic = currentTic;
}

// Bit 0 is the newest slot and older slots move up, with the mask dropping those beyond the
// window. With three heads, flags 0b101 and a prevented slot give 0b1011, masked to 0b011: two of
// the last three were prevented.
void Hydra::HeadCycleDebugState::RecordSlot(bool prevented, int32_t headCount) {
  // A bit set of 32 holds the window; more heads than that are not authored.
  const int32_t window = std::min(std::max(1, headCount), 32);
  const int64_t n = static_cast<int64_t>(recentSlotCount) + 1;
  recentSlotCount = static_cast<int32_t>(std::min<int64_t>(window, n));
  recentPreventedFlags = ((recentPreventedFlags << 1) | (prevented ? 1u : 0u)) & WindowMask(window);
  // From the first full window on, each new slot closes another, overlapping one. Five slots with
  // three heads make three windows: 1-3, 2-4 and 3-5.
  if (n >= window) {
    fullPreventedWindowCount += 1;
    totalPreventedInFullWindows += CountRecentPreventedSlots();
  }
}

int32_t Hydra::HeadCycleDebugState::CountRecentPreventedSlots() const {
  if (recentSlotCount < 1) return 0;
  return std::popcount(recentPreventedFlags & WindowMask(recentSlotCount));
}

// Turns a slot already recorded as an attack into a prevented one, for an attack that ended before
// it performed. A bit that is already set returns early, so one slot is not counted twice.
void Hydra::HeadCycleDebugState::MarkCurrentSlotPrevented(int32_t headCount) {
  if (recentSlotCount < 1 || (recentPreventedFlags & 1u) != 0) return;
  recentPreventedFlags |= 1u;
  // RecordSlot has already added this window to the totals with the slot counted as an attack.
  // Only the prevented sum is corrected; raising the window count too would skew the average.
  if (recentSlotCount == std::min(std::max(1, headCount), 32)) totalPreventedInFullWindows += 1;
}

// Total prevented slots over full windows: 4 in 3 windows gives 1.33. Until the first window fills
// there is nothing to divide by. A window is as long as the head count, held to 1 to 32.
std::u16string Hydra::HeadCycleDebugState::FormatAveragePreventedIn3() const {
  if (fullPreventedWindowCount <= 0) return u"n/a";
  return NumberFormat::Double(static_cast<double>(totalPreventedInFullWindows) / fullPreventedWindowCount,
                              u"0.00");
}

// ---- The boss's hooks.

void Hydra::DebugUpdateHeadCycleTic() {
  // A last-hit head index below zero means that no head has struck yet, which keeps the counter
  // still.
  if (enableHeadCycleDebugLog) headCycleDebug.Tick(lastSuccessfulAttackHeadIndex >= 0);
}

void Hydra::DebugStartHeadCycleFightTimer() {
  if (enableHeadCycleDebugLog) headCycleDebug.StartFightTimer(GetCurrentLevelTic());
}

void Hydra::DebugMarkCurrentHeadCycleSlotPrevented() {
  if (enableHeadCycleDebugLog) headCycleDebug.MarkCurrentSlotPrevented(HeadCount());
}

// Called once per slot by both PrepareHeadAttack and StartSkippedHeadAttackSlot. An attack is
// logged as it starts, so one that is interrupted later still reads "attack" here and shows up
// only in the prevented count of later lines.
void Hydra::DebugLogHeadAttackSlot(int32_t headIndex, bool skipped, const std::u16string& skipReason) {
  if (!enableHeadCycleDebugLog) return;
  HeadCycleDebugState& d = headCycleDebug;
  d.slotNumber += 1;
  // Recorded before the line is built, so "prevented" already includes this slot.
  d.RecordSlot(skipped, HeadCount());
  (skipped ? d.skippedSlotCount : d.attackStartedCount) += 1;
  const int32_t t = GetCurrentLevelTic();
  std::u16string line = u"Hydra slot=" + Num(d.slotNumber) + u" head=" + GetHeadDisplayIndex(headIndex) +
                        u" result=" + (skipped ? u"skip reason=" + skipReason : std::u16string(u"attack")) +
                        u" gap=" + DebugFormatSlotGap(t) + u" expected=" + Num(GetSkippedHeadAttackTics()) +
                        u" prevented=" + Num(d.CountRecentPreventedSlots()) + u"/" +
                        Num(d.RecentSlotCount()) + u" heads=" + DebugFormatHeads() + u" lastHit=" +
                        DebugFormatLastHit() + u" tail=" + DebugFormatTail() + u" decapTarget=" +
                        DebugFormatDecapTarget() + u" noTargetResets=" + Num(d.noTargetRegrowResetCount) +
                        u" thresholds=" + Num(headLossesTriggered);
  Utils::Log(std::u16string_view(line));
  // Must follow the formatting: DebugFormatSlotGap measures from the previous slot's start, and
  // storing the new tic earlier would make every gap zero.
  d.lastSlotStartTic = t;
}

// Prints once per record, however often it is called; the flag is set before any formatting.
void Hydra::DebugLogFinalSummary(DeathReason reason) {
  HeadCycleDebugState& d = headCycleDebug;
  if (!enableHeadCycleDebugLog || d.finalLogPrinted) return;
  d.finalLogPrinted = true;
  // Subtracts in 64 bits and never goes below zero. A fight whose timer never started reports a
  // duration of 0.
  const int64_t duration =
      d.fightStartTic >= 0
          ? std::max<int64_t>(0, static_cast<int64_t>(GetCurrentLevelTic()) - d.fightStartTic)
          : 0;
  // Cycles are started plus skipped slots. Interrupted attacks are already among the started ones,
  // so they are listed but not added again.
  std::u16string line =
      u"Hydra Final reason=" + EnumToName(reason) + u" durationTics=" + Num(duration) + u" durationSeconds=" +
      NumberFormat::Double(static_cast<double>(duration) / TicsPerSecond, u"0.0") + u" cycles=" +
      Num(static_cast<int64_t>(d.attackStartedCount) + d.skippedSlotCount) + u" started=" +
      Num(d.attackStartedCount) + u" interrupted=" + Num(d.interruptedAttackCount) + u" skipped=" +
      Num(d.skippedSlotCount) + u" hits=" + Num(d.hitCount) + u" avgPreventedIn3=" +
      d.FormatAveragePreventedIn3() + u" thresholds=" + Num(headLossesTriggered) + u" decaps=" +
      Num(d.decapCount) + u" regrows=" + Num(d.regrowCount) + u" noTargetResets=" +
      Num(d.noTargetRegrowResetCount) + u" tailStarts=" + Num(d.tailStartCount) + u" tailPulls=" +
      Num(d.tailPullCount) + u" finalHeads=" + DebugFormatHeads();
  Utils::Log(std::u16string_view(line));
}

// ---- Formatting.

std::u16string Hydra::GetHeadDisplayIndex(int32_t index) {
  // Heads are numbered from 1 in the log, so index 0 prints as "1" and a negative index as "?".
  // Widening before the addition keeps the largest index from overflowing.
  return index < 0 ? u"?" : Num(static_cast<int64_t>(index) + 1);
}

// Supplies the skip reason for a silent slot. The index is checked before headRuntime is read,
// because a boss without heads hands in -1. "unavailable" is left for a head whose state alone
// does not explain the skip.
std::u16string Hydra::GetHeadUnavailableReason(int32_t index) const {
  if (!IsValidHeadIndex(index)) return u"invalid";
  switch (headRuntime[index].state) {
    case HeadState::Decapitating:
      return u"decapitating";
    case HeadState::Destroyed:
      return u"destroyed";
    case HeadState::Regrowing:
      return u"regrowing";
    case HeadState::Alive:
      break;
  }
  return u"unavailable";
}

// A remaining time of -1 prints as "off"; 0 is a real value and prints as a number.
std::u16string Hydra::FormatHeadRegrowRemainingTics(int32_t index) const {
  const int32_t remaining = GetHeadRegrowRemainingTics(index);
  return remaining == -1 ? u"off" : Num(remaining);
}

// A head being cut off shows two countdowns, as in "decap:12/grow:300": the tics left of its
// transition, then those until it regrows. Negative transition times show as 0.
std::u16string Hydra::DebugFormatHeadState(int32_t index) const {
  if (!IsValidHeadIndex(index)) return u"invalid";
  const HeadRuntime& r = headRuntime[index];
  const std::u16string transition = Num(std::max(0, r.transitionTicsRemaining));
  switch (r.state) {
    case HeadState::Alive:
      return u"alive";
    case HeadState::Decapitating:
      return u"decap:" + transition + u"/grow:" + FormatHeadRegrowRemainingTics(index);
    case HeadState::Regrowing:
      return u"regrowing:" + transition;
    case HeadState::Destroyed:
      return u"down:" + FormatHeadRegrowRemainingTics(index);
  }
  return u"invalid";
}

// Gives one entry per head in index order, such as "[1:alive 2:regrowing:8 3:down:off]".
std::u16string Hydra::DebugFormatHeads() const {
  std::u16string out = u"[";
  for (int32_t i = 0; i < HeadCount(); ++i) {
    if (i > 0) out += u' ';
    out += GetHeadDisplayIndex(i) + u":" + DebugFormatHeadState(i);
  }
  return out + u"]";
}

// Tics from the previous slot's start to this one, to be read against the "expected" length on the
// same line. A negative stored start means there was no earlier slot.
std::u16string Hydra::DebugFormatSlotGap(int32_t slotStartTic) const {
  const int32_t last = headCycleDebug.lastSlotStartTic;
  if (last < 0) return u"first";
  return Num(std::max<int64_t>(0, static_cast<int64_t>(slotStartTic) - last));
}

// "head2:15" means that the head at index 1 struck 15 tics ago.
std::u16string Hydra::DebugFormatLastHit() const {
  if (lastSuccessfulAttackHeadIndex < 0) return u"none";
  return u"head" + GetHeadDisplayIndex(lastSuccessfulAttackHeadIndex) + u":" +
         Num(headCycleDebug.ticsSinceLastHit);
}

std::u16string Hydra::DebugFormatDecapTarget() const {
  const int32_t lossIndex = ResolveHeadLossIndex();
  return lossIndex == -1 ? u"none" : u"head" + GetHeadDisplayIndex(lossIndex);
}

// The tests run from most to least specific: a synced attack, a moving tail, a queued one, the
// cooldown, then ready. A queued tail is therefore reported as queued even if a cooldown is set.
std::u16string Hydra::DebugFormatTail() const {
  if (currentAttackIncludesTail) {
    const Weapon* w = weapon.get();
    const int64_t p = DebugGetTailPullInTics();
    // With the pull due in 26 tics and a head cast of 30, delta is 4: the pull lands four tics
    // before the strike. hitIn is the whole cast because the line is written as the slot starts.
    const int64_t h = w ? std::max(1, w->GetCastTics()) : 0;
    return u"sync pullIn=" + Num(p) + u" hitIn=" + Num(h) + u" delta=" + Num(h - p);
  }
  switch (tailAttackState) {
    case TailAttackState::Performing:
      return u"perf";
    case TailAttackState::Casting:
      return u"casting";
    case TailAttackState::Ready:
      break;
  }
  if (pendingTailStartDelayTics >= 0 || reservedTailHeadAttackIndex >= 0) return u"queued";
  if (tailAttackCooldownTicsRemaining > 0) return u"cooldown:" + Num(tailAttackCooldownTicsRemaining);
  return u"ready";
}

}  // namespace glyphrun
