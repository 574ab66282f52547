// A registry and a schedule table of their own, a fake clock, a preference store and a
// counting objective, for the tests of the events' model.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/World.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/EventObjectiveBase.h"
#include "events/EventSchedules.h"
#include "foundation/SaveFileMeta.h"
#include "support/Preferences.h"

namespace glyphrun {

// Counts its Init and End calls; can be made to fail its conditions.
class CountingObjective : public EventObjectiveBase {
 public:
  CountingObjective(std::u16string objectiveId, int32_t objectiveGoal)
      : EventObjectiveBase(std::move(objectiveId), objectiveGoal) {}
  void Init() override { ++inits; }
  void End() override { ++ends; }
  bool CheckConditions() override { return possible; }
  int inits = 0;
  int ends = 0;
  bool possible = true;
};

// The schedules and the registry as the scene builds them, from record texts.
inline std::pair<EventSchedules*, EventController*> BuildEventsScene(const std::vector<std::u16string>& schedules,
                                                                     const std::vector<std::u16string>& records) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Events");
  auto* table = object->AddComponent<EventSchedules>();
  for (const auto& s : schedules) table->baseSchedules.push_back(EventSchedules::Schedule::FromString(s));
  table->Initialize();
  auto* registry = object->AddComponent<EventController>();
  for (const auto& r : records) registry->events.push_back(EventData::FromString(r));
  registry->Initialize();
  registry->Parse(std::nullopt);  // a fresh slot has loaded
  return {table, registry};
}

class EventsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    BaseEventController2::DestroyAll();
    clock = &engine::Clock::UseFake();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view text) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(text);
    });
    slot.hasQuestStone = true;
    EventController::forEachSaveSlot = [this](const std::function<void(const SaveFileMeta&)>& visit) {
      visit(slot);
    };
  }
  void TearDown() override {
    BaseEventController2::DestroyAll();
    EventController::forEachSaveSlot = nullptr;
    EventHooks::trace = nullptr;
    engine::Log::SetListener(nullptr);
    engine::Clock::Reset();
  }
  void At(const engine::DateTime& now) { clock->SetLocalNow(now); }
  static engine::DateTime D(int y, int m, int d, int h = 0) {
    return engine::DateTime::FromParts(y, m, d, h);
  }

  // Builds the schedules and the registry as the scene does, from record texts.
  void Build(const std::vector<std::u16string>& schedules, const std::vector<std::u16string>& records) {
    std::tie(table, registry) = BuildEventsScene(schedules, records);
  }
  size_t ErrorsContaining(std::string_view part) const {
    size_t n = 0;
    for (const auto& e : errors) n += e.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  ScopedPreferences prefs;
  engine::FakeClock* clock = nullptr;
  EventSchedules* table = nullptr;
  EventController* registry = nullptr;
  SaveFileMeta slot;
  std::vector<std::string> errors;
};

}  // namespace glyphrun
