// When each time-limited event runs: base schedules (a day-month range every year or in one
// year), weekly or quarterly generators and bonus-collect grants, turned once per run into a
// table of dated schedules, each with its announcement window before it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"

namespace glyphrun {

class EventSchedules : public engine::Component, public engine::Singleton<EventSchedules> {
 public:
  static constexpr int32_t GAME_START_YEAR = 2019;

  // Dates are naive local date-times; an end is the day after the last day, at 00:00.
  struct Schedule {
    std::u16string id;
    int32_t startDay = 0;
    int32_t startMonth = 0;
    int32_t endDay = 0;
    int32_t endMonth = 0;
    int32_t specificYear = 0;  // below GAME_START_YEAR: every year
    int32_t priority = 0;
    bool autoAdjust = false;
    int32_t autoAdjustDayOfWeek = 0;
    int32_t autoAdjustDuration = 0;
    int64_t dateTimeHash = 0;
    engine::DateTime dateTimeStart{};
    engine::DateTime dateTimeEnd{};

    // Dates for the fields as of now; kept until the fields change (an every-year schedule
    // keeps describing the occurrence it was first dated for).
    void ComputeDates();
    void ComputeDates(const engine::DateTime& now);
    [[nodiscard]] engine::DateTime GetDateTimeStart();
    [[nodiscard]] engine::DateTime GetDateTimeEnd();
    [[nodiscard]] int64_t HashScheduleDate() const;
    [[nodiscard]] static Schedule FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  struct ScheduleGenerator {
    enum class Frequency { Weekly, Quarterly };
    std::u16string id;
    int32_t priority = 0;
    Frequency frequency = Frequency::Weekly;  // never in text: what the server sends is weekly
    int32_t startDay = 0;                     // weekday, 0 Sunday
    int32_t duration = 0;                     // days
    bool canCoincide = false;
    int32_t searchOffset = 0;    // quarterly: days after the quarter's first day
    int32_t searchDistance = 0;  // quarterly: weeks a conflicting date may move
    [[nodiscard]] static ScheduleGenerator FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  struct BonusCollect {
    std::u16string eventId;
    int32_t year = 0;
    int32_t bonusCount = 0;
    [[nodiscard]] static BonusCollect FromString(std::u16string_view sjson);
    [[nodiscard]] std::u16string ToString() const;
  };

  using SchedulePtr = std::shared_ptr<Schedule>;

  int32_t searchPeriod = 7;
  int32_t communityFirstSearchPeriod = 3;
  std::vector<BonusCollect> bonusCollect;
  std::vector<ScheduleGenerator> scheduleGenerators;
  std::vector<Schedule> baseSchedules;

  std::vector<SchedulePtr> schedules;
  std::vector<SchedulePtr> preEventSchedules;
  std::map<std::u16string, SchedulePtr, std::less<>> scheduleDict;
  std::map<std::u16string, int32_t, std::less<>> duplicateIdCount;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // Builds the table from the remote data when it holds schedules, else from the defaults.
  void Initialize();

  [[nodiscard]] Schedule* GetSchedule(std::u16string_view eventId) const;
  // Both ends inclusive.
  [[nodiscard]] bool IsEventActive(std::u16string_view eventId) const;
  [[nodiscard]] bool IsEventVisible(std::u16string_view eventId, int32_t searchPeriodDays) const;
  // Unknown ids: now + 3650 days, so they never look started or ended.
  [[nodiscard]] engine::DateTime GetDateTimeStart(std::u16string_view eventId) const;
  [[nodiscard]] engine::DateTime GetDateTimeEnd(std::u16string_view eventId) const;
  [[nodiscard]] std::optional<std::u16string> GetCurrentEvent() const;
  [[nodiscard]] std::vector<std::u16string> GetEventList(int32_t maxEvents) const;
  // −1 when the server grants none.
  [[nodiscard]] int32_t GetBonusCollect(std::u16string_view eventId, int32_t year) const;
  [[nodiscard]] int32_t GetDuplicateIdCount(std::u16string_view eventId) const;
  void IncrementDuplicateIdCount(std::u16string_view eventId);
  [[nodiscard]] static bool HasConnectedToCommunity() { return false; }

  void AddSchedule(const SchedulePtr& schedule);
  [[nodiscard]] SchedulePtr MakePreEventSchedule(Schedule& schedule) const;

  [[nodiscard]] static std::vector<SchedulePtr> GetPopulateSchedules(
      std::vector<Schedule>& baseSchedules, const std::vector<ScheduleGenerator>& generators,
      const engine::DateTime& now);
  [[nodiscard]] static Schedule CreateScheduleOnDayOfWeek(std::u16string_view eventId, int32_t startDay,
                                                          int32_t startMonth, int32_t year, int32_t duration,
                                                          int32_t targetWeekDay, const engine::DateTime& now);
  [[nodiscard]] static bool DoesScheduleConflict(const std::vector<SchedulePtr>& list, Schedule& testSchedule,
                                                 bool canCoincide, const engine::DateTime& now);

  // The id without a leading "pre_" and trailing digits: one event's ids share it.
  [[nodiscard]] static std::u16string EventKey(std::u16string_view id);

 private:
  bool initialized_ = false;
};

}  // namespace glyphrun
