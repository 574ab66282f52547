// Measures the hero's gear power while a foe is near and the lap times of a location, and
// once per location, level and UTC day sends one completion event with the averages. No run
// reports its laps yet, so in play it only samples gear power and clears it on leaving.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"
#include "game/GameStateId.h"

namespace glyphrun {

class Weapon;

class BalanceAnalytics : public engine::Component, public engine::Singleton<BalanceAnalytics> {
 public:
  static constexpr int32_t SUBMIT_AT_SAMPLE_COUNT = 40;
  static constexpr int32_t POWER_NORMALIZATION_DIVISOR = 42;
  // A foe further ahead than this is not yet a fight.
  static constexpr int32_t SAMPLE_RANGE_COLUMNS = 23;

  GameStateId lastGameState = GameStateId::None;
  std::optional<std::u16string> questTrackedId;
  int32_t questTrackedLevel = 0;
  int32_t lastGameTime = -1;
  int32_t timeTotal = 0;
  int32_t timeSampleCount = 0;
  engine::DateTime questTrackedDate;
  uint64_t powerTotal = 0;
  uint64_t powerSampleCount = 0;
  uint32_t work_powerTotal = 0;
  uint32_t work_powerSampleCount = 0;
  // Location id followed by the level: the UTC date (yyyymmdd) of the last submission.
  std::map<std::u16string, int32_t, std::less<>> submissionsDict;

  // Where a submission goes: the analytics event; tests listen here.
  static inline std::function<void(std::u16string_view questId, int32_t questLevel, int32_t time,
                                   int32_t simpPower, int32_t quasiNormTime)>
      send;

  [[nodiscard]] static BalanceAnalytics* singleton() { return instance(); }
  // A foe counts as near when it stands at most SAMPLE_RANGE_COLUMNS to the hero's right.
  [[nodiscard]] static bool IsNear(int32_t heroX, int32_t foeX) { return foeX - heroX <= SAMPLE_RANGE_COLUMNS; }
  // The date a day's samples are kept under: year, month and day as yyyymmdd.
  [[nodiscard]] static int32_t DayKey(const engine::DateTime& date);

  void QuestCompleted(std::u16string_view questId, int32_t questLevel, int32_t time);
  void AddLap(int32_t time);
  void AddPower(uint32_t power);
  void Clear();
  void ClearPower();
  void TrySubmit();
  void MarkSubmitted(std::u16string_view questId, int32_t questLevel, int32_t day);
  [[nodiscard]] bool HasSubmitted(std::u16string_view questId, int32_t questLevel, int32_t day) const;
  [[nodiscard]] static uint32_t ComputeGearPower(const Weapon* weapon);

  void Awake() override;
  void Update() override;
  // One frame's step; exposed for tests.
  void Step();

 private:
  [[nodiscard]] bool TrackedDaySubmitted() const;
};

}  // namespace glyphrun
