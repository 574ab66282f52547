// The registry and the controller base on small tables: records, guards, lists, claims,
// collection, the preference mirror and the nested "events" section.
#include "EventsFixture.h"
#include "engine/PreferenceStore.h"
#include "events/controllers/SummerEventController.h"
#include "events/controllers/WinterEventController.h"
#include "foundation/HeroSettings.h"
#include "foundation/SlimJson.h"
#include "services/web/RemoteEventDataController.h"
#include "services/web/RemoteVersionCheckController.h"

namespace glyphrun {
namespace {

// With sY the range is tied to one year. The last day counts in full, so this one ends at midnight
// going into 1 January 2025.
const std::u16string WINTER_2024 = u"{id:winter,sD:10,sM:12,eD:31,eM:12,sY:2024}";
const std::u16string WINTER_2025 = u"{id:winter,sD:10,sM:12,eD:31,eM:12,sY:2025}";
// Without sY the range comes round every year.
const std::u16string SUMMER = u"{id:summer,sD:1,sM:7,eD:21,eM:7}";
// A record describes an event and a schedule dates it. The two are joined by id, and most tests
// below pass both to Build.
const std::u16string WINTER_RECORD = u"{id:winter,na:Winter,re:Events/Rewards/winter}";
const std::u16string SUMMER_RECORD = u"{id:summer,na:Summer,rP:True}";

class EventRegistryTest : public EventsFixture {
 protected:
  // Through the registry, as the quest board asks for them.
  BaseEventController2& Winter() { return *registry->GetEventController(u"winter"); }
  BaseEventController2& Summer() { return *registry->GetEventController(u"summer"); }
  // A track of n free and n premium entries, specials where asked.
  static Data::EventRewardCollection Track(int n, std::vector<std::tuple<int, int, int>> specials = {}) {
    Data::EventRewardCollection c;
    // Both lanes are optional and must be created before anything is pushed into them.
    c.free.emplace();
    c.premium.emplace();
    for (int i = 0; i < n; ++i) {
      Data::EventReward e;
      e.itemId = u"coin";
      e.count = 1;
      e.level = 1;
      c.free->push_back(e);
      c.premium->push_back(e);
    }
    for (auto [at, bonus, level] : specials) {
      // The index is not checked, so a special must lie below n.
      auto& e = (*c.free)[static_cast<size_t>(at)];
      e.itemId = u"treasure_event";
      e.rarityBonus = bonus;
      e.level = level;
    }
    return c;
  }
  // Puts an objective straight into the active list, past the draws and the daily cap. The
  // controller owns it, and the returned pointer is a view of it.
  CountingObjective* Give(BaseEventController2& c, std::u16string id, int points, bool complete) {
    auto o = std::make_unique<CountingObjective>(std::move(id), 5);
    CountingObjective* raw = o.get();
    c.AddObjective(std::move(o)).SetPoints(points);
    // The goal is 5, so a progress of 5 makes the objective complete.
    if (complete) raw->progress = 5;
    c.objectives.activeObjectives.push_back(raw);
    return raw;
  }
};

TEST_F(EventRegistryTest, EveryIdOfTheTableGetsItsControllerAndCap) {
  // Controllers come from the fixed id table, so they exist even with no schedules and no records.
  Build({}, {});
  EXPECT_EQ(EventController::ControllerIds().size(), 22u);
  for (const std::u16string& id : EventController::ControllerIds()) {
    BaseEventController2* c = registry->GetEventController(id);
    ASSERT_NE(c, nullptr) << engine::Utf16ToUtf8(id);
    EXPECT_EQ(c->GetEventId(), id);
    const int cap = id == u"hamartia"                                                               ? 5
                    : id == u"wand_abilities"                                                       ? 14
                    : (id == u"crossbonanza" || id == u"crusader" || id.starts_with(u"green_part")) ? 10
                                                                                                    : 15;
    EXPECT_EQ(c->objectives.maxDailyObjectives, cap) << engine::Utf16ToUtf8(id);
  }
  EXPECT_EQ(registry->GetEventController(u"community"), nullptr);
  // A numbered repeat has no controller of its own; it is run under the plain id.
  EXPECT_EQ(registry->GetEventController(u"winter1"), nullptr);
  // Controllers are kept once asked for, and the two refused ids above left no entry behind.
  EXPECT_EQ(registry->activeControllers.size(), 22u);
}

TEST_F(EventRegistryTest, RecordsFromOutsideKeepOnlyAssetPaths) {
  struct Case {
    std::u16string path;
    bool kept;
  } cases[] = {{u"Events/Rewards/winter", true},
               {u"/etc/passwd", false},
               {u"Events/../../secret", false},
               {u"..", false},
               {u"C:/x", false},
               {u"Events\\x", false}};
  for (const Case& c : cases) {
    // Cleared for each case so that the count below is exact: a refused path is reported twice,
    // once for the rewards field and once for the icon field.
    errors.clear();
    const EventData d = EventData::FromString(u"{id:x,re:\"" + c.path + u"\",ic:\"" + c.path + u"\"}");
    EXPECT_EQ(d.rewardsPath.empty(), !c.kept) << engine::Utf16ToUtf8(c.path);
    EXPECT_EQ(d.iconPath.empty(), !c.kept);
    EXPECT_EQ(errors.size(), c.kept ? 0u : 2u);
  }
  // What ToString writes reads back the same.
  EventData d = EventData::FromString(u"{id:x,na:N,sPC:False,uC:1.5,qOQ:True,info:[a,b]}");
  const EventData back = EventData::FromString(d.ToString());
  EXPECT_FALSE(back.showPreCountdown);
  // This flag was absent from the text, so its default of true must survive the round trip as
  // well.
  EXPECT_TRUE(back.showTimeRemaining);
  EXPECT_EQ(back.uniqueCoeficient, 1.5f);
  EXPECT_EQ(back.info, (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(EventRegistryTest, RewindGuardHidesTheRecordADayBack) {
  At(D(2024, 7, 10, 12));
  Build({SUMMER}, {SUMMER_RECORD});
  struct Case {
    int hoursAhead;
    bool visible;
  } cases[] = {{25, false}, {23, true}};
  for (const Case& c : cases) {
    // A last save ahead of the clock means the clock was set back. At 25 hours the event
    // disappears, while 23 hours is still tolerated.
    HeroSettings::lastSaveTime = D(2024, 7, 10, 12).AddHours(c.hoursAhead);
    EXPECT_EQ(registry->IsEventActive(u"summer"), c.visible) << c.hoursAhead;
    EXPECT_EQ(registry->FindEventById(u"summer") != nullptr, c.visible);
  }
  // The save time is static and would otherwise carry over into the tests that follow.
  HeroSettings::lastSaveTime = engine::DateTime();
}

TEST_F(EventRegistryTest, NumberedRepeatCopiesTheRecordAndCountsForItsId) {
  // The table is dated at this moment: the first range becomes 20 December 2025 to 5 January 2026,
  // and the second, sharing its id, becomes "winter1".
  At(D(2025, 12, 20));
  Build({u"{id:winter,sD:20,sM:12,eD:5,eM:1}", u"{id:winter,sD:1,sM:2,eD:10,eM:2,sY:2026}"}, {WINTER_RECORD});
  At(D(2026, 2, 5));
  // The table compares exact ids, and the plain one ended in January. The registry also counts the
  // numbered repeat, which is why the two answers differ here.
  EXPECT_FALSE(table->IsEventActive(u"winter"));
  EXPECT_TRUE(table->IsEventActive(u"winter1"));
  EXPECT_TRUE(registry->IsEventActive(u"winter"));
  const auto& list = registry->GetEventList(5);
  ASSERT_EQ(list.size(), 1u);  // "community" has no record here
  EXPECT_EQ(list[0]->id, u"winter1");
  EXPECT_EQ(list[0]->name, u"Winter");
  // The copy made for the repeat is stored under its own id, beside the record it came from.
  EXPECT_EQ(registry->dataDict.count(u"winter1"), 1u);
  // Kept for a second whatever the limit asked.
  EXPECT_EQ(&registry->GetEventList(1), &list);
  EXPECT_EQ(registry->GetEventList(1).size(), 1u);
  // Nobody can see events: nothing listed, no current event.
  slot.hasQuestStone = false;
  // The kept list has to expire first, or the change to the slot would not show yet.
  clock->Advance(engine::TimeSpan::FromSeconds(2));
  EXPECT_TRUE(registry->GetEventList(5).empty());
  EXPECT_EQ(registry->GetCurrentEvent(), nullptr);
}

TEST_F(EventRegistryTest, CompletedYearsAndBonusCollects) {
  Build({}, {});
  // The key is the event id followed directly by the year.
  registry->bonusCollect[u"summer2024"] = 1;
  registry->SetCompletedYear(u"summer", 2024);
  EXPECT_EQ(registry->bonusCollect[u"summer2024"], 1);
  // The first call marked the year and left the bonus alone. A repeated completion of the same
  // year uses up one bonus, taking the count from 1 to 0.
  registry->SetCompletedYear(u"summer", 2024);
  EXPECT_EQ(registry->bonusCollect[u"summer2024"], 0);
  EXPECT_FALSE(registry->HasBonusCollect(u"summer", 2024));
  EXPECT_TRUE(registry->HasCompletedYear(u"summer", 2024));

  // Bonuses can also come from the schedule table. This one turns up in the save below with its
  // count of 2, while the question about 2023 adds no entry.
  table->bonusCollect = {EventSchedules::BonusCollect::FromString(u"{id:winter,y:2024,b:2}")};
  EXPECT_TRUE(registry->HasBonusCollect(u"winter", 2024));
  EXPECT_FALSE(registry->HasBonusCollect(u"winter", 2023));
  const std::u16string saved = registry->Serialize();
  // Keys and counts are saved as two lists matched by position, so a count that has dropped to 0
  // must still be written.
  EXPECT_EQ(SlimJson::ParseArray(saved, u"bcK"), (std::vector<std::u16string>{u"summer2024", u"winter2024"}));
  EXPECT_EQ(SlimJson::ParseArray(saved, u"bcV"), (std::vector<std::u16string>{u"0", u"2"}));
}

TEST_F(EventRegistryTest, DiagnosticsShowTheDateAndSecondsLeft) {
  At(D(2024, 3, 7, 12));
  Build({u"{id:winter,sD:1,sM:3,eD:7,eM:3,sY:2024}"}, {WINTER_RECORD});
  EXPECT_EQ(registry->DiagnosticsString(), u"2024/3/7");
  // Seconds left appear once the event has started. From noon on 7 March to midnight is 12 hours,
  // or 43200 seconds.
  Winter().StartEvent();
  EXPECT_EQ(registry->DiagnosticsString(), u"2024/3/7, 43200");
}

TEST_F(EventRegistryTest, NewVersionRecordNeedsItsSixPages) {
  RemoteVersionCheckController check;
  check.newVersionAvailable = true;
  check.newVersionValue = u"4.40.0";
  // The singleton points at a local object, so it has to be set back to null before the test ends.
  RemoteVersionCheckController::singleton = &check;
  Build({}, {u"{id:new_version,info:[a,b,c,d,e,\"Get 1.2.3 now\"]}", u"{id:short,info:[a]}"});
  const auto& list = registry->GetEventList(5);
  // "new_version" has no schedule and is listed because a newer version was reported; "short" has
  // neither and stays out.
  ASSERT_EQ(list.size(), 1u);
  // The version number inside the sixth page is replaced by the reported one, and the words around
  // it stay.
  EXPECT_EQ(list[0]->info[5], u"Get 4.40.0 now");
  EXPECT_EQ(registry->GetCurrentEvent()->id, u"new_version");

  Build({}, {u"{id:new_version,info:[a,b]}"});
  // Errors from the build are dropped, so the one counted below comes from making the list.
  errors.clear();
  EXPECT_TRUE(registry->GetEventList(5).empty());
  EXPECT_EQ(ErrorsContaining("six info pages"), 1u);
  RemoteVersionCheckController::singleton = nullptr;
}

TEST_F(EventRegistryTest, ClaimsAddAtLeastOnePointEachAndFillTheTrack) {
  At(D(2024, 12, 15));
  Build({WINTER_2024}, {WINTER_RECORD});
  auto& winter = Winter();
  winter.rewards.data = Track(5);
  winter.StartEvent();
  // Starting the event fills the active list by itself, and those objectives would blur the sum.
  winter.objectives.activeObjectives.clear();
  Give(winter, u"a", 0, true);
  Give(winter, u"b", 1, true);
  Give(winter, u"c", 3, true);
  Give(winter, u"d", 9, false);
  winter.ClaimCompletedObjectives();
  // The completed ones give 1 for the worth of 0, then 1 and 3, which makes 5. The 9 points of the
  // unfinished objective are not counted.
  EXPECT_EQ(winter.rewards.rewardPoints, 5);
  EXPECT_EQ(winter.part(), 3);  // the track of five is full
}

// The year is stored with the track and later decides which year is marked as completed. The range
// runs from 20 December 2024, yet a start on 3 January already counts for 2025.
TEST_F(EventRegistryTest, StartInTheFirstTwoDaysOfJanuaryCountsForTheYearBefore) {
  struct Case {
    int day, year;
  } cases[] = {{2, 2024}, {3, 2025}};
  At(D(2025, 1, 1));
  Build({u"{id:winter,sD:20,sM:12,eD:5,eM:1}"}, {WINTER_RECORD});
  for (const Case& c : cases) {
    // Parsing nothing resets the progress, so the second case starts the event afresh instead of
    // keeping the first start date.
    registry->Parse(std::nullopt);
    At(D(2025, 1, c.day));
    auto& winter = Winter();
    winter.StartEvent();
    EXPECT_EQ(winter.rewards.eventStartDate.Year(), c.year) << c.day;
  }
}

// A special at index i needs i + 1 points. Ten points pass index 7 and give 9 and 5; seven points
// fall one short of it, so the special at index 3 gives 4 and 2; three points reach neither.
TEST_F(EventRegistryTest, TrackStrengthComesFromTheLastSpecialReached) {
  EventRewards track;
  track.data = Track(12, {{3, 4, 2}, {7, 9, 5}});
  struct Case {
    int points, bonus, level;
  } cases[] = {{10, 9, 5}, {7, 4, 2}, {3, 0, 0}};
  for (const Case& c : cases) {
    track.rewardPoints = c.points;
    EXPECT_EQ(track.treasureRarityBonus(), c.bonus) << c.points;
    EXPECT_EQ(track.treasureStarLevel(), c.level) << c.points;
  }
  Data::EventRewardCollection uneven = Track(40);
  uneven.free->resize(50, (*uneven.free)[0]);
  track.data = uneven;
  // The free lane has 50 entries and the premium one 40, and the shorter sets the limit.
  EXPECT_EQ(track.maxRewardPoints(), 40);
  // No data: nothing to earn, nothing to pay, nothing read.
  EventRewards empty;
  empty.rewardPoints = 10;
  EXPECT_EQ(empty.maxRewardPoints(), 0);
  EXPECT_EQ(empty.treasureRarityBonus(), 0);
  EXPECT_TRUE(empty.CollectRewards(true, false).empty());
}

// The part follows the event's life: 2 while it runs, 3 once the track is full as in the claims
// test, and 4 after collecting.
TEST_F(EventRegistryTest, CollectingPaysOncePerEndedEvent) {
  At(D(2024, 12, 15));
  Build({WINTER_2024}, {WINTER_RECORD});
  auto& winter = Winter();
  winter.StartEvent();
  winter.CollectRewardsAndEnd();  // still running: nothing
  EXPECT_EQ(winter.part(), 2);
  // The range ended as 1 January began, so the event is over and its rewards can be collected.
  At(D(2025, 1, 2));
  EXPECT_TRUE(winter.CanBeCollected());
  winter.CollectRewardsAndEnd();
  EXPECT_EQ(winter.part(), 4);
  // The year comes from the stored start date, not from the clock, which already reads 2025.
  EXPECT_TRUE(registry->HasCompletedYear(u"winter", 2024));
  // The track was reset and dated now (2025): a second press must not pay for 2025.
  winter.CollectRewardsAndEnd();
  EXPECT_FALSE(registry->HasCompletedYear(u"winter", 2025));
}

TEST_F(EventRegistryTest, PartComesFromThePreferenceMirrorUntilTheSlotLoads) {
  At(D(2024, 12, 15));
  std::vector<std::string> trace;
  EventHooks::trace = [&](const std::string& line) { trace.push_back(line); };
  Build({WINTER_2024}, {WINTER_RECORD});
  // This puts the registry back into the state before a slot is loaded, where the part is read
  // from the preference store.
  registry->ClearProgress();  // no slot loaded yet
  engine::PreferenceStore::Instance().SetInt("winter_part", 3);
  auto& winter = Winter();
  EXPECT_EQ(winter.part(), 3);
  // The mirror supplies the part number alone; the controller is not activated by it.
  EXPECT_FALSE(winter.isActivated);

  registry->Parse(u"{winter:{p:2,objs:{},rwds:{rp:4}},sIds:[winter]}");
  // The saved part of 2 wins over the mirrored 3 once the slot is loaded.
  EXPECT_EQ(winter.part(), 2);
  EXPECT_TRUE(winter.isActivated);
  EXPECT_EQ(winter.rewards.rewardPoints, 4);
  // Loading must report the part and the activation once each, not again for every step of the
  // load.
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "event winter: part 2"), 1);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "event winter: activated"), 1);
}

TEST_F(EventRegistryTest, SectionSavesStartedEventsYearsAndBonusesAndSurvivesGarbage) {
  At(D(2024, 12, 15));
  // Summer is moved to December here so that both events can run at the same time.
  Build({WINTER_2024, u"{id:summer,sD:1,sM:12,eD:31,eM:12}"}, {WINTER_RECORD, u"{id:summer}"});
  Winter().StartEvent();
  Summer().StartEvent();
  (void)registry->GetEventController(u"spring");  // asked for, never started: not written
  registry->yearsCompleted = {u"halloween2023"};
  registry->bonusCollect[u"halloween2023"] = 1;
  const std::u16string saved = registry->Serialize();
  EXPECT_EQ(SlimJson::ParseArray(saved, u"sIds"), (std::vector<std::u16string>{u"winter", u"summer"}));

  // The progress is emptied first, so what the checks after Parse find can only have come from the
  // text.
  registry->ClearProgress();
  EXPECT_EQ(Winter().part(), 0);
  registry->Parse(saved);
  EXPECT_EQ(Winter().part(), 2);
  EXPECT_EQ(Summer().part(), 2);
  EXPECT_TRUE(registry->HasCompletedYear(u"halloween", 2023));
  EXPECT_EQ(registry->bonusCollect[u"halloween2023"], 1);

  // An id without a controller, a count missing and one that is no number: those entries
  // are skipped with an error each, the rest loads.
  errors.clear();
  registry->Parse(
      u"{winter:{p:2},sIds:[nobody,winter],years:[winter2020],bcK:[a2020,b2020,c2020],bcV:[3,x]}");
  EXPECT_EQ(Winter().part(), 2);
  EXPECT_TRUE(registry->HasCompletedYear(u"winter", 2020));
  // The lists are matched by position: a2020 takes 3, b2020 meets "x" and c2020 has no partner.
  // The earlier halloween2023 is gone too, so a load replaces the counts instead of merging them.
  EXPECT_EQ(registry->bonusCollect.size(), 1u);
  EXPECT_EQ(registry->bonusCollect[u"a2020"], 3);
  // One error each for "nobody", "x" and the missing count.
  EXPECT_EQ(errors.size(), 3u);
  // A save that is no record at all loads as a fresh one.
  registry->Parse(u"garbage");
  EXPECT_EQ(Winter().part(), 0);
  // An unreadable save still counts as loaded, so the part is no longer taken from the preference
  // mirror.
  EXPECT_TRUE(registry->IsProgressLoaded());
}

TEST_F(EventRegistryTest, RushTimeRaisesTheDailyCapInTheLastDay) {
  // The event ends at midnight, which leaves 18 hours.
  At(D(2024, 12, 31, 6));
  Build({WINTER_2024}, {WINTER_RECORD});
  auto& winter = Winter();
  winter.StartEvent();
  EXPECT_TRUE(registry->IsRushTime());
  struct Case {
    int cap, rush;
  } cases[] = {{10, 35}, {40, 40}};
  for (const Case& c : cases) {
    winter.objectives.maxDailyObjectives = c.cap;
    // In rush time the cap is raised to at least 35, so 10 becomes 35 while a larger cap of 40 is
    // left as it is.
    EXPECT_EQ(winter.objectives.GetMaxDailyObjectives(), c.rush);
  }
  // From the start of 30 December there are still 48 hours to go, too many for rush time.
  At(D(2024, 12, 30));
  EXPECT_FALSE(registry->IsRushTime());
}

}  // namespace
}  // namespace glyphrun
