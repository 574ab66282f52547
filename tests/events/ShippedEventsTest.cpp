// The shipped events through the shipped start-up: every record reads, every id with a
// controller gets it with its cap and its reward track, every reward entry can be made, and the
// shipped calendar gives the expected current event on twelve dates.
#include "app/ShippedGameHarness.h"
#include "engine/Clock.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "foundation/DateWrapper.h"

namespace glyphrun {
namespace {

class ShippedEventsTest : public ShippedGameHarness {};

TEST_F(ShippedEventsTest, RecordsControllersTracksAndCalendar) {
  // The start-up done: every item template is known by then.
  ASSERT_TRUE(RunUntil(
      [] { return ItemFactory::instance() && ItemFactory::instance()->HasLoadedAllPrefabs(); }, 3000));
  EventController* registry = EventController::instance();
  EventSchedules* schedules = EventSchedules::instance();
  ASSERT_NE(registry, nullptr);
  ASSERT_NE(schedules, nullptr);
  EXPECT_EQ(registry->dataDict.size(), 26u);  // the 22, "community", "new_version", "3xXP", "2xKi"
  for (const char16_t* id : {u"community", u"new_version", u"3xXP", u"2xKi"}) {
    EXPECT_NE(registry->FindEventById(id), nullptr);
  }
  EXPECT_GE(registry->FindEventById(u"new_version")->info.size(), 6u);

  for (const std::u16string& id : EventController::ControllerIds()) {
    const std::string name = engine::Utf16ToUtf8(id);
    BaseEventController2* c = registry->GetEventController(id);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_TRUE(c->isReady) << name;
    ASSERT_TRUE(c->rewards.data) << name;
    const auto& track = *c->rewards.data;
    const int length = c->rewards.maxRewardPoints();
    EXPECT_GE(length, 30) << name;
    EXPECT_LE(length, 40) << name;
    int specials = 0;
    for (const auto& e : *track.free) specials += e.IsSpecialEventTreasure() ? 1 : 0;
    EXPECT_TRUE(specials == 3 || specials == 4) << name;
    EXPECT_NE(track.signature.value_or(u"").find(u"<YY>"), std::u16string::npos) << name;
    for (const auto* list : {&*track.free, &*track.premium}) {
      for (const auto& e : *list) {
        if (e.IsSpecialEventTreasure()) continue;
        EXPECT_NE(EventRewards::InstantiateItem(e, DateWrapper::Now()), nullptr)
            << name << " " << engine::Utf16ToUtf8(e.itemId.value_or(u""));
      }
    }
  }

  // The calendar, dated afresh at each date.
  struct Case {
    engine::DateTime at;
    std::optional<std::u16string> current;
  } cases[] = {
      {engine::DateTime::FromParts(2025, 1, 10), u"bolesh_2x"},
      {engine::DateTime::FromParts(2025, 2, 8), u"3xXP"},
      {engine::DateTime::FromParts(2025, 3, 17), u"2xKi"},
      {engine::DateTime::FromParts(2025, 4, 1), u"spring"},
      {engine::DateTime::FromParts(2025, 5, 15), u"green_part2"},
      {engine::DateTime::FromParts(2025, 7, 10), u"summer"},
      {engine::DateTime::FromParts(2025, 8, 9), u"3xXP"},  // inside anniversary2024: the later start wins
      {engine::DateTime::FromParts(2025, 10, 31), u"halloween"},
      {engine::DateTime::FromParts(2025, 11, 15), u"crusader"},
      {engine::DateTime::FromParts(2025, 12, 24), u"winter"},
      {engine::DateTime::FromParts(2025, 6, 28), u"hamartia"},  // a free Saturday
      {engine::DateTime::FromParts(2026, 1, 1, 12), std::nullopt},
  };
  // The headless session's own clock, moved to each date.
  auto& clock = const_cast<engine::FakeClock&>(dynamic_cast<const engine::FakeClock&>(engine::Clock::Get()));
  // Numbered repeats share their event's key; an announcement window is no current event.
  const auto key = [](const std::optional<std::u16string>& id) -> std::optional<std::u16string> {
    if (!id || id->starts_with(u"pre_")) return std::nullopt;
    return EventSchedules::EventKey(*id);
  };
  for (const Case& c : cases) {
    clock.SetLocalNow(c.at);
    schedules->Initialize();
    EXPECT_EQ(key(schedules->GetCurrentEvent()), key(c.current))
        << c.at.Year() << "-" << c.at.Month() << "-" << c.at.Day();
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace glyphrun
