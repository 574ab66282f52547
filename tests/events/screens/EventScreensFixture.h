// What the event screens' tests share: the widget fixture's grid, clock and English sheets, a
// schedule table and registry of their own with one test event, and a controller whose
// objective table and reward track the test builds.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventObjectiveBase.h"
#include "events/EventSchedules.h"
#include "events/EventsFixture.h"
#include "events/screens/EventComponents.h"
#include "foundation/SaveFileMeta.h"
#include "items/records/EventRewardCollection.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {

// An objective the test completes by hand.
class HandObjective : public EventObjectiveBase {
 public:
  HandObjective(std::u16string objectiveId, int32_t objectiveGoal)
      : EventObjectiveBase(std::move(objectiveId), objectiveGoal) {}
  void Init() override {}
  void End() override {}
};

// One event whose table is the test's: `count` objectives "o0".., each worth `points`.
class TableController : public BaseEventController2 {
 public:
  TableController(std::u16string eventId, int count, int points, int maxDaily)
      : id_(std::move(eventId)), count_(count), points_(points), maxDaily_(maxDaily) {
    Construct();
  }
  std::u16string GetEventId() const override { return id_; }
  int32_t GetMaxDailyObjectives() const override { return maxDaily_; }
  void InitObjectives() override {
    for (int i = 0; i < count_; ++i) {
      auto o = std::make_unique<HandObjective>(u"o" + engine::Utf8ToUtf16(std::to_string(i)), 3);
      o->description = u"Do the thing number " + engine::Utf8ToUtf16(std::to_string(i)) + u".";
      o->rewardPoints = points_;
      AddObjective(std::move(o));
    }
  }
  bool HasEpilogue() const override { return epilogue; }
  bool IsEpilogueReady() const override { return epilogueReady; }
  void ShowEpilogue() override { ++epiloguesShown; }
  bool epilogue = false;
  bool epilogueReady = false;
  int epiloguesShown = 0;

 private:
  std::u16string id_;
  int count_, points_, maxDaily_;
};

class EventScreensTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    BaseEventController2::DestroyAll();
    RegisterEventComponents();
    LoadEnglish();
    slot.hasQuestStone = true;
    EventController::forEachSaveSlot = [this](const std::function<void(const SaveFileMeta&)>& visit) {
      visit(slot);
    };
    At(engine::DateTime::FromParts(2025, 12, 20, 10, 0, 0));
  }
  void TearDown() override {
    controller.reset();
    BaseEventController2::DestroyAll();
    EventController::forEachSaveSlot = nullptr;
    UiTest::TearDown();
  }
  void At(const engine::DateTime& now) { clock->SetLocalNow(now); }

  // The schedules and registry as the scene builds them, from record texts.
  void Build(const std::vector<std::u16string>& schedules, const std::vector<std::u16string>& records) {
    std::tie(table, registry) = BuildEventsScene(schedules, records);
  }
  // "trial" runs 10-31 December 2025 with a track of `length` coins.
  TableController& Trial(int objectives = 6, int points = 1, int maxDaily = 15, int length = 5,
                         const std::u16string& name = u"Trial") {
    Build({u"{id:trial,sD:10,sM:12,eD:31,eM:12,sY:2025}"},
          {u"{id:trial,na:\"" + name + u"\",de:\"A trial of the event screens.\",ic:Sprites/Icons/diamond_gem,re:Events/Rewards/winter}"});
    controller = std::make_unique<TableController>(u"trial", objectives, points, maxDaily);
    controller->data = registry->FindEventById(u"trial");
    controller->rewards.data = Track(length);
    controller->isReady = true;
    return *controller;
  }
  static Data::EventRewardCollection Track(int n) {
    Data::EventRewardCollection c;
    c.id = u"trial";
    c.free.emplace();
    c.premium.emplace();
    for (int i = 0; i < n; ++i) {
      Data::EventReward e;
      e.itemId = u"coin";
      e.iconPath = u"Sprites/Icons/coin";
      e.count = i + 1;
      e.level = 1;
      c.free->push_back(e);
      c.premium->push_back(e);
    }
    return c;
  }
  // Marks each active objective complete.
  void CompleteActive() {
    for (EventObjectiveBase* o : controller->objectives.activeObjectives) o->progress = o->goal;
  }

  EventSchedules* table = nullptr;
  EventController* registry = nullptr;
  std::unique_ptr<TableController> controller;
  SaveFileMeta slot;
};

}  // namespace glyphrun::uitest
