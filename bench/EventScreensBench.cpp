// The event screens' per-tic and per-frame costs: a tic and a frame of the event row with
// three objective rows, and a frame of the news carousel in the middle of a slide.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "BenchGrid.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventObjectiveBase.h"
#include "events/EventSchedules.h"
#include "events/screens/EventInfoDialog.h"
#include "events/screens/EventQuestRow.h"
#include "foundation/SaveFileMeta.h"
#include "foundation/SlimJsonTemplateFormat.h"

namespace {

using namespace glyphrun;

// An objective that listens to nothing: Init and End are empty, so the row bench pays for showing
// it and not for event handling. The index makes the ids distinct, from walk0 to walk5.
class Walk : public EventObjectiveBase {
 public:
  explicit Walk(int i) : EventObjectiveBase(u"walk" + engine::Utf8ToUtf16(std::to_string(i)), 5) {
    description = u"Walk a road of the valley.";
  }
  void Init() override {}
  void End() override {}
};

class Bench : public BaseEventController2 {
 public:
  // Construct runs from this class's constructor, where virtual calls already reach the overrides
  // below. From the base constructor they would not.
  Bench() { Construct(); }
  std::u16string GetEventId() const override { return u"bench"; }
  // Far above the six objectives added below, so the daily limit doesn't decide how many there
  // are.
  int32_t GetMaxDailyObjectives() const override { return 1000; }
  void InitObjectives() override {
    for (int i = 0; i < 6; ++i) AddObjective(std::make_unique<Walk>(i));
  }
};

// At file scope because the save-slot callback set in Registry uses it after that function has
// returned.
SaveFileMeta slot;

// Builds the schedule table and the event registry on one object. The order matters: each list is
// filled before its owner's Initialize, and Parse comes last, when both are ready.
EventController& Registry(const std::vector<std::u16string>& schedules, const std::vector<std::u16string>& records) {
  engine::GameObject* object = engine::World::Get().CreateGameObject("Events");
  auto* table = object->AddComponent<EventSchedules>();
  for (const auto& s : schedules) table->baseSchedules.push_back(EventSchedules::Schedule::FromString(s));
  table->Initialize();
  auto* registry = object->AddComponent<EventController>();
  for (const auto& r : records) registry->events.push_back(EventData::FromString(r));
  registry->Initialize();
  registry->Parse(std::nullopt);
  slot.hasQuestStone = true;
  // A static hook, so it outlasts the engine objects. It reports a single slot, and the benches
  // set it back to null when they finish.
  EventController::forEachSaveSlot = [](const std::function<void(const SaveFileMeta&)>& visit) { visit(slot); };
  return *registry;
}

void BM_EventRowTicWithThreeObjectives(benchmark::State& state) {
  benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  // Pins the local time to 20 December 2025, between day 10 and day 31 of month 12 in the schedule
  // text, so the real date has no influence. It is set before Registry reads the schedules.
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2025, 12, 20, 10));
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  EventController& registry =
      Registry({u"{id:bench,sD:10,sM:12,eD:31,eM:12,sY:2025}"}, {u"{id:bench,na:Bench,re:Events/Rewards/winter}"});
  // Removes controllers left from an earlier run before this one is constructed.
  BaseEventController2::DestroyAll();
  Bench controller;
  // The controller gets its record from the registry and is marked ready before StartEvent,
  // standing in for the usual loading.
  controller.data = registry.FindEventById(u"bench");
  controller.isReady = true;
  controller.StartEvent();
  engine::GameObject* object = engine::Templates::Instantiate("UI/Events/EventRow");
  auto* row = object ? object->GetComponent<EventQuestRow>() : nullptr;
  if (!row) {
    state.SkipWithError("no event row");
    return;
  }
  engine::World::Get().Frame(1.0f / 60);
  row->Setup(&controller);
  for (auto _ : state) {
    row->UpdateTic();
    b.grid->Clear();
    row->Draw(*b.grid, 0, 0);
  }
  // Tells how many of the six objectives the row actually shows.
  state.counters["rows"] = static_cast<double>(row->objectiveRows.size());
  BaseEventController2::DestroyAll();
  EventController::forEachSaveSlot = nullptr;
}
BENCHMARK(BM_EventRowTicWithThreeObjectives);

void BM_CarouselFrameDuringASlide(benchmark::State& state) {
  benchgrid::BenchGrid b = benchgrid::MakeBenchGrid();
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2025, 12, 20, 10));
  engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
  // Two events, so the carousel has pages 0 and 1 and can slide back and forth for as long as the
  // bench runs.
  Registry({u"{id:a,sD:10,sM:12,eD:31,eM:12,sY:2025}", u"{id:b,sD:12,sM:12,eD:30,eM:12,sY:2025}"},
           {u"{id:a,na:A,info:[\"title:tid_event_winter_name\",\"A line of the first page that wraps once.\",start_date]}",
            u"{id:b,na:B,info:[\"title:tid_event_summer_name\",\"The second page.\"]}"});
  engine::GameObject* object = engine::Templates::Instantiate("UI/Events/EventInfo");
  auto* dialog = object ? object->GetComponent<EventInfoDialog>() : nullptr;
  if (!dialog) {
    state.SkipWithError("no carousel");
    return;
  }
  engine::World::Get().Frame(1.0f / 60);
  dialog->UpdateContents();
  for (auto _ : state) {
    state.PauseTiming();
    // Picks the other page: from last page 0 it goes to 1, and once lastPageIndex is 1 the next
    // iteration goes to 0.
    dialog->pageIndex = 1 - dialog->lastPageIndex;
    dialog->UpdateContents();
    // An untimed step of 0.2 seconds carries the slide to its middle; only the short step after it
    // and the drawing are timed.
    dialog->FrameStep(0.2f);
    state.ResumeTiming();
    dialog->FrameStep(1.0f / 60);
    b.grid->Clear();
    dialog->Draw(*b.grid, 0, 0);
    state.PauseTiming();
    // Takes the slide as done without playing it out, so the next iteration starts a new one in
    // the other direction.
    dialog->lastPageIndex = dialog->pageIndex;
    state.ResumeTiming();
  }
  EventController::forEachSaveSlot = nullptr;
}
BENCHMARK(BM_CarouselFrameDuringASlide);

}  // namespace
BENCHMARK_MAIN();
