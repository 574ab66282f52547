// Gear-power sampling, lap averaging and the once-a-day submission.
#include "services/tools/BalanceAnalytics.h"

#include <limits>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "actors/Weapon.h"
#include "engine/Clock.h"
#include "engine/Text.h"
#include "items/ItemFactory.h"
#include "services/AnalyticsMacros.h"

namespace glyphrun {

namespace {

// Averages lap time and gear power and submits the result at most once a day per quest and level.
// Step samples weapon power into work totals while the hero is near its target, and QuestCompleted
// closes a lap by moving them into the batch totals. A batch is submitted when it reaches
// SUBMIT_AT_SAMPLE_COUNT laps, or earlier when the run returns to a screen or the day changes.
// submissionsDict holds the last submitted day for each quest and level, which blocks repeats.
std::u16string Key(std::u16string_view questId, int32_t questLevel) {
  return std::u16string(questId) + engine::Utf8ToUtf16(std::to_string(questLevel));
}

engine::DateTime UtcNow() {
  return engine::Clock::Get().UtcNow();
}

bool IsPlayState(GameStateId s) {
  return static_cast<int>(s) > 38;
}

bool IsScreenState(GameStateId s) {
  const int n = static_cast<int>(s);
  return n >= 19 && n <= 38;
}

}  // namespace

int32_t BalanceAnalytics::DayKey(const engine::DateTime& date) {
  // Year, month and day keep separate digits, so keys compare as whole days: month 3 and day 7 add
  // 307 to year * 10000.
  return date.Year() * 10000 + date.Month() * 100 + date.Day();
}

void BalanceAnalytics::Awake() {
  questTrackedDate = UtcNow();
}

// A display level of 10 with bonuses 3 and 2 gives 15, or 30 for a double-handed weapon; a missing
// weapon, one that can't be crafted on the anvil or a sum of 0 or less gives 0.
uint32_t BalanceAnalytics::ComputeGearPower(const Weapon* weapon) {
  if (!weapon || !weapon->canCraftOnAnvil) return 0;
  const int64_t sum = static_cast<int64_t>(ItemFactory::GetLevelDisplayIntegerForItem(*weapon)) +
                      weapon->GetRarityBonus() + weapon->GetSecondRarityBonus();
  if (sum <= 0) return 0;
  const int64_t power = weapon->handType == Weapon::HandType::DoubleHanded ? 2 * sum : sum;
  return static_cast<uint32_t>(power);
}

void BalanceAnalytics::AddPower(uint32_t power) {
  // Zero samples are not counted, so they don't pull the average down; one that would overflow the
  // total is dropped whole.
  if (power == 0 || power > std::numeric_limits<uint32_t>::max() - work_powerTotal) return;
  work_powerTotal += power;
  ++work_powerSampleCount;
}

void BalanceAnalytics::AddLap(int32_t time) {
  // Added as unsigned so that overflow wraps instead of being undefined.
  timeTotal = static_cast<int32_t>(static_cast<uint32_t>(timeTotal) + static_cast<uint32_t>(time));
  ++timeSampleCount;
  if (work_powerTotal > 0 && work_powerTotal <= std::numeric_limits<uint64_t>::max() - powerTotal) {
    powerTotal += work_powerTotal;
    powerSampleCount += work_powerSampleCount;
  }
  // Emptied even when nothing was moved, so each lap starts its own samples.
  work_powerTotal = 0;
  work_powerSampleCount = 0;
}

void BalanceAnalytics::Clear() {
  timeTotal = timeSampleCount = 0;
  ClearPower();
}

// Leaves the lap times and their count, so a full batch stays full and takes no more laps until
// Clear.
void BalanceAnalytics::ClearPower() {
  powerTotal = powerSampleCount = 0;
  work_powerTotal = work_powerSampleCount = 0;
}

void BalanceAnalytics::MarkSubmitted(std::u16string_view questId, int32_t questLevel, int32_t day) {
  submissionsDict[Key(questId, questLevel)] = day;
}

bool BalanceAnalytics::HasSubmitted(std::u16string_view questId, int32_t questLevel, int32_t day) const {
  const auto it = submissionsDict.find(Key(questId, questLevel));
  return it != submissionsDict.end() && it->second == day;
}

bool BalanceAnalytics::TrackedDaySubmitted() const {
  return questTrackedId && HasSubmitted(*questTrackedId, questTrackedLevel, DayKey(questTrackedDate));
}

void BalanceAnalytics::TrySubmit() {
  if (!questTrackedId || TrackedDaySubmitted()) return;
  // Marked before the checks below, so a day without enough power data also counts as done.
  MarkSubmitted(*questTrackedId, questTrackedLevel, DayKey(questTrackedDate));
  if (powerSampleCount > 0) {
    const auto simpPower = static_cast<int32_t>(static_cast<uint32_t>(powerTotal / powerSampleCount));
    if (simpPower >= 1) {
      const int32_t time = timeSampleCount > 0 ? timeTotal / timeSampleCount : 0;
      const auto product = static_cast<int32_t>(static_cast<uint32_t>(time) * static_cast<uint32_t>(simpPower));
      // A smaller product would divide to 0, so nothing is sent for it.
      if (product >= POWER_NORMALIZATION_DIVISOR) {
        const int32_t quasiNormTime = product / POWER_NORMALIZATION_DIVISOR;
        if (send) {
          send(*questTrackedId, questTrackedLevel, time, simpPower, quasiNormTime);
        } else {
          AnalyticsMacros::QuestCompleted(*questTrackedId, questTrackedLevel, time, simpPower, quasiNormTime);
        }
      }
    }
  }
  ClearPower();
}

void BalanceAnalytics::QuestCompleted(std::u16string_view questId, int32_t questLevel, int32_t time) {
  questTrackedId = std::u16string(questId);
  questTrackedLevel = questLevel;
  if (timeSampleCount < SUBMIT_AT_SAMPLE_COUNT) {
    AddLap(time);
    if (timeSampleCount == SUBMIT_AT_SAMPLE_COUNT) TrySubmit();
  }
  // The mend: a new day is a new date, not only a new day of the month.
  if (DayKey(questTrackedDate) != DayKey(UtcNow())) {
    // The lap just added still belongs to the old day, so a partial batch goes out under that date
    // before the reset.
    if (timeSampleCount >= 1 && timeSampleCount < SUBMIT_AT_SAMPLE_COUNT) TrySubmit();
    Clear();
    questTrackedDate = UtcNow();
  }
}

void BalanceAnalytics::Update() {
  Step();
}

void BalanceAnalytics::Step() {
  // Sampling rests after a submission until QuestCompleted moves the tracked date or names another
  // quest or level.
  if (TrackedDaySubmitted()) return;
  if (!ActorRun::HasGame()) return;
  ActorRun::Game& run = ActorRun::Running();
  const GameStateId state = run.state ? run.state() : GameStateId::None;
  if (state != lastGameState) {
    if (IsPlayState(lastGameState) && IsScreenState(state)) {
      if (timeSampleCount >= 1 && timeSampleCount < SUBMIT_AT_SAMPLE_COUNT) TrySubmit();
      Clear();
    }
    lastGameState = state;
  }
  if (state != GameStateId::Playing) return;
  const int32_t gameTime = run.totalTime ? run.totalTime() : 0;
  // Frames in which game time stands still add no second sample.
  if (gameTime == lastGameTime) return;
  lastGameTime = gameTime;
  const Hero* hero = run.hero ? run.hero() : nullptr;
  const HeroAI* ai = hero ? hero->AI() : nullptr;
  const Enemy* target = ai ? ai->targetEnemy.get() : nullptr;
  if (!target || !IsNear(hero->PositionX, target->PositionX)) return;
  AddPower(ComputeGearPower(hero->LeftHand()) + ComputeGearPower(hero->RightHand()));
}

}  // namespace glyphrun
