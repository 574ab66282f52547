// Dating the event schedules: every-year ranges over the new year, weekday shifts, weekly
// generators, numbered repeats, announcement windows and the carousel's list.
#include <gtest/gtest.h>

#include "engine/Clock.h"
#include "events/EventSchedules.h"
#include "foundation/SlimJson.h"

namespace glyphrun {
namespace {

using engine::DateTime;
using Schedule = EventSchedules::Schedule;

DateTime D(int y, int m, int d, int h = 0, int min = 0, int s = 0) {
  return DateTime::FromParts(y, m, d, h, min, s);
}

Schedule Range(std::u16string id, int sD, int sM, int eD, int eM, int year = 0) {
  Schedule s;
  s.id = std::move(id);
  s.startDay = sD;
  s.startMonth = sM;
  s.endDay = eD;
  s.endMonth = eM;
  s.specificYear = year;
  return s;
}

class EventSchedulesTest : public ::testing::Test {
 protected:
  void SetUp() override { clock = &engine::Clock::UseFake(); }
  void TearDown() override { engine::Clock::Reset(); }
  void At(const DateTime& now) { clock->SetLocalNow(now); }
  // A table built as the component builds it at start-up.
  void Build(std::vector<Schedule> base, std::vector<EventSchedules::ScheduleGenerator> gens = {}) {
    table.baseSchedules = std::move(base);
    table.scheduleGenerators = std::move(gens);
    table.Initialize();
  }
  engine::FakeClock* clock = nullptr;
  EventSchedules table;
};

TEST_F(EventSchedulesTest, EveryYearRangeOverTheNewYearDescribesTheRunningOrNextOccurrence) {
  struct Case {
    DateTime now;
    DateTime start;
    DateTime end;
  } cases[] = {
      {D(2024, 12, 25), D(2024, 12, 20), D(2025, 1, 6)},
      {D(2025, 1, 3), D(2024, 12, 20), D(2025, 1, 6)},
      {D(2025, 1, 10), D(2025, 12, 20), D(2026, 1, 6)},
      {D(2025, 6, 1), D(2025, 12, 20), D(2026, 1, 6)},
  };
  for (const Case& c : cases) {
    Schedule s = Range(u"winter", 20, 12, 5, 1);
    s.ComputeDates(c.now);
    EXPECT_EQ(s.dateTimeStart, c.start) << c.now.Year() << "-" << c.now.Month() << "-" << c.now.Day();
    EXPECT_EQ(s.dateTimeEnd, c.end) << c.now.Year() << "-" << c.now.Month() << "-" << c.now.Day();
  }
  // The dates are kept until a field changes, however much time passes.
  Schedule s = Range(u"winter", 20, 12, 5, 1);
  s.ComputeDates(D(2024, 12, 25));
  s.ComputeDates(D(2030, 3, 1));
  EXPECT_EQ(s.dateTimeStart, D(2024, 12, 20));
}

TEST_F(EventSchedulesTest, ActiveAtTheEndMomentAndNotASecondAfterOldYearsDroppedZeroNeverDated) {
  At(D(2024, 3, 1));
  Build({Range(u"spring", 1, 3, 10, 3), Range(u"old", 1, 2, 10, 2, 2023), Schedule{}});
  ASSERT_EQ(table.schedules.size(), 1u);  // the 2023 range and the undated one are gone
  At(D(2024, 3, 11));
  EXPECT_TRUE(table.IsEventActive(u"spring"));
  At(D(2024, 3, 11, 0, 0, 1));
  EXPECT_FALSE(table.IsEventActive(u"spring"));
  EXPECT_FALSE(table.IsEventActive(u"old"));

  Schedule zero;
  zero.ComputeDates(D(2024, 3, 1));
  EXPECT_EQ(zero.dateTimeHash, 0);
  EXPECT_EQ(zero.dateTimeStart.Ticks(), 0);
  // Unknown ids are ten years away at both ends.
  At(D(2024, 3, 1));
  EXPECT_EQ(table.GetDateTimeStart(u"nope"), D(2024, 3, 1).AddDays(3650));
}

TEST_F(EventSchedulesTest, HashIsSixtyFourBitAndRoundTripsThroughText) {
  Schedule s = Range(u"x", 31, 12, 31, 12, 9999);
  EXPECT_EQ(s.HashScheduleDate(), (int64_t{12} * 512 + 12 + int64_t{31} * 8192 + 31 * 16) * 2048 + 9999);
  s.autoAdjust = true;
  s.autoAdjustDayOfWeek = 5;
  const std::u16string text = s.ToString();
  EXPECT_FALSE(SlimJson::HasKey(text, u"pR"));  // integers only when above 0
  const Schedule back = Schedule::FromString(text);
  EXPECT_EQ(back.HashScheduleDate(), s.HashScheduleDate());
  EXPECT_TRUE(back.autoAdjust);
  EXPECT_EQ(back.autoAdjustDayOfWeek, 5);
}

TEST_F(EventSchedulesTest, WeekdayShiftKeepsTheLengthAndStartsOnOrBeforeTheDate) {
  // 2024-05-09 is a Thursday; Friday (5) lies six days before it.
  Schedule s = EventSchedules::CreateScheduleOnDayOfWeek(u"w", 9, 5, 2024, 3, 5, D(2024, 5, 1));
  EXPECT_EQ(s.dateTimeStart, D(2024, 5, 3));
  EXPECT_EQ(s.dateTimeEnd, D(2024, 5, 6));
  Schedule same = EventSchedules::CreateScheduleOnDayOfWeek(u"w", 10, 5, 2024, 3, 5, D(2024, 5, 1));
  EXPECT_EQ(same.dateTimeStart, D(2024, 5, 10));
}

TEST_F(EventSchedulesTest, WeeklyGeneratorFillsEveryWeekendFromTheCurrentOne) {
  // Wednesday 2024-05-15; ten days before is Sunday 05-05, the Friday on or before is 05-03.
  At(D(2024, 5, 15, 12));
  EventSchedules::ScheduleGenerator g;
  g.id = u"hamartia";
  g.startDay = 5;
  g.duration = 3;
  Build({}, {g});
  ASSERT_FALSE(table.schedules.empty());
  EXPECT_EQ(table.schedules.front()->dateTimeStart, D(2024, 5, 17));  // the current week's Friday
  for (size_t i = 0; i < table.schedules.size(); ++i) {
    const auto& s = *table.schedules[i];
    EXPECT_EQ(static_cast<int>(s.dateTimeStart.DayOfWeek()), 5);
    EXPECT_EQ((s.dateTimeEnd - s.dateTimeStart).Days(), 3);
    EXPECT_EQ(s.dateTimeStart, D(2024, 5, 17).AddDays(7 * static_cast<int>(i)));
  }
  // Counted before the ended ones go: 53 Friday-to-Sunday schedules from 05-03 on.
  EXPECT_EQ(table.schedules.size() + 2, 53u);
  // Only the first of the numbered ids keeps the plain id.
  EXPECT_EQ(table.schedules[0]->id, u"hamartia");
  EXPECT_EQ(table.schedules[1]->id, u"hamartia1");
  At(D(2024, 5, 18));
  EXPECT_TRUE(table.IsEventActive(u"hamartia"));
}

TEST_F(EventSchedulesTest, CoincidingCandidatesStayUnlessTheyShareAStartOrEndWhereItStarts) {
  const DateTime now = D(2024, 5, 1);
  std::vector<EventSchedules::SchedulePtr> list{std::make_shared<Schedule>(Range(u"b", 10, 5, 20, 5, 2024))};
  struct Case {
    int sD, eD;
    bool coincide, conflict;
  } cases[] = {
      {12, 14, false, true},  {12, 14, true, false},
      {10, 12, true, true},   {5, 9, true, true},  // ends at 00:00 of the 10th, the other's start
      {21, 22, false, true},                       // touching counts
      {22, 23, false, false},
  };
  for (const Case& c : cases) {
    Schedule t = Range(u"t", c.sD, 5, c.eD, 5, 2024);
    EXPECT_EQ(EventSchedules::DoesScheduleConflict(list, t, c.coincide, now), c.conflict)
        << c.sD << " " << c.coincide;
  }
  Schedule t = Range(u"t", 1, 1, 2, 1, 2024);
  EXPECT_FALSE(EventSchedules::DoesScheduleConflict({}, t, false, now));
}

TEST_F(EventSchedulesTest, RepeatedIdsAreNumberedWithAnnouncementWindows) {
  At(D(2024, 9, 1));
  Build({Range(u"halloween", 20, 10, 3, 11), Range(u"halloween", 20, 10, 3, 11, 2025)});
  EXPECT_EQ(table.GetDuplicateIdCount(u"halloween"), 2);
  ASSERT_NE(table.GetSchedule(u"halloween1"), nullptr);
  EXPECT_NE(table.GetSchedule(u"pre_halloween"), nullptr);
  EXPECT_NE(table.GetSchedule(u"pre_halloween1"), nullptr);
  // The window ends where the event starts: both active at that instant.
  At(D(2024, 10, 20));
  EXPECT_TRUE(table.IsEventActive(u"pre_halloween"));
  EXPECT_TRUE(table.IsEventActive(u"halloween"));
  At(D(2024, 10, 13));
  EXPECT_TRUE(table.IsEventActive(u"pre_halloween"));
  EXPECT_EQ(table.GetCurrentEvent(), u"pre_halloween");
  At(D(2024, 10, 25));
  EXPECT_EQ(table.GetCurrentEvent(), u"halloween");
  At(D(2024, 12, 1));
  EXPECT_EQ(table.GetCurrentEvent(), std::nullopt);
}

TEST_F(EventSchedulesTest, CarouselListKeepsOneIdPerEventAndPlacesTheNewsEntry) {
  At(D(2024, 6, 1));
  Build({Range(u"green_part1", 25, 5, 5, 6), Range(u"green_part2", 6, 6, 20, 6), Range(u"far", 1, 9, 9, 9)});
  EXPECT_EQ(table.GetEventList(5), (std::vector<std::u16string>{u"green_part1", u"community"}));
  // The cut keeps at least the first id whatever the limit.
  EXPECT_EQ(table.GetEventList(0), (std::vector<std::u16string>{u"green_part1", u"community"}));
  // Nothing listed: only the news entry. Announced but not within three days: news first.
  At(D(2024, 7, 1));
  EXPECT_EQ(table.GetEventList(5), (std::vector<std::u16string>{u"community"}));
  At(D(2024, 8, 20));
  EXPECT_EQ(table.GetEventList(5), (std::vector<std::u16string>{u"community", u"pre_far"}));
  At(D(2024, 8, 30));
  EXPECT_EQ(table.GetEventList(5), (std::vector<std::u16string>{u"pre_far", u"community"}));
  EXPECT_EQ(EventSchedules::EventKey(u"pre_winter12"), u"winter");
}

TEST_F(EventSchedulesTest, BonusCollectFirstMatchOrMinusOne) {
  table.bonusCollect = {EventSchedules::BonusCollect::FromString(u"{id:summer,y:2024,b:2}"),
                        EventSchedules::BonusCollect::FromString(u"{id:summer,y:2024,b:5}")};
  EXPECT_EQ(table.GetBonusCollect(u"summer", 2024), 2);
  EXPECT_EQ(table.GetBonusCollect(u"summer", 2023), -1);
}

}  // namespace
}  // namespace glyphrun
