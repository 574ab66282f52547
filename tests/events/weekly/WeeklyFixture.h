// A small world for the weekly quest: the quest and statistics controllers with the eight
// locations at every star level, an inventory, the edition's location order, a fake clock,
// a draw source the test scripts and the weekly controller itself.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "events/EventHooks.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "game/GameConfig.h"
#include "game/quests/QuestTestSupport.h"
#include "items/Inventory.h"
#include "items/Item.h"

namespace glyphrun::testing_weekly {

// A quest of the type, open or completed, of a location and goal.
inline Data::WeeklyQuest Q(Data::WeeklyQuest::Type type, bool completed = false, std::u16string locId = {},
                           int32_t goal = 0) {
  Data::WeeklyQuest q;
  q.type = type;
  q.completed = completed;
  if (!locId.empty()) q.locId = std::move(locId);
  q.goal = goal;
  return q;
}

// Next(n) gives the scripted values in turn (0 once they run out).
class ScriptedRandom : public engine::IRandom {
 public:
  std::deque<int> values;
  int Next() override { return Take(); }
  int Next(int maxExclusive) override { return maxExclusive > 0 ? Take() % maxExclusive : 0; }
  int Next(int minInclusive, int maxExclusive) override { return minInclusive + Next(maxExclusive - minInclusive); }
  double NextDouble() override { return 0; }
  void NextBytes(std::span<std::uint8_t> /*buffer*/) override {}

 private:
  int Take() {
    if (values.empty()) return 0;
    const int v = values.front();
    values.pop_front();
    return v;
  }
};

class WeeklyTest : public testing_quests::QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    clock = &engine::Clock::UseFake();
    At(2025, 6, 11, 12);  // a Wednesday
    std::u16string file = u"{quests:[";
    for (const std::u16string& id : std::vector<std::u16string>{u"virovova_valley", u"caustic_caves", u"fungus_forest",
                                                                 u"undead_crypt", u"bronze_mine", u"icy_ridge", u"temple",
                                                                 u"rocky_plateau", u"zorid_shop"}) {
      file += u"{id:" + id + u",name:" + id + u",level:0,procGenLevel:20},";
    }
    file += u"]}";
    engine::GameObject* object = engine::World::Get().CreateGameObject("Weekly");
    config = object->AddComponent<GameConfig>();
    inventory = object->AddComponent<Inventory>();
    weekly = object->AddComponent<WeeklyQuestsController>();
    weekly->improveByPercent = 0.1f;
    weekly->minImprove = 30;
    weekly->maxImprove = 300;
    weekly->random = &draws;
    engine::World::Get().Frame(1.0f / 60);  // first frame: the controller subscribes
    Load(file);  // after the quest controller's own start, which loads the files it names
    EventHooks::markQuestBoardDirty = [this] { ++boardRebuilds; };
  }
  void TearDown() override {
    EventHooks::markQuestBoardDirty = nullptr;
    WeeklyQuestsController::showProgressCard = nullptr;
    engine::Clock::Reset();
    QuestTest::TearDown();
  }
  void At(int y, int m, int d, int h = 0, int min = 0) { clock->SetLocalNow(engine::DateTime::FromParts(y, m, d, h, min)); }
  Item* Give(std::u16string id, int32_t level = 1) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = std::move(id);
    item->level = level;
    return inventory->AddItem(item, 1, false);
  }
  // Every location of the order played up to star level d.
  void StarsEverywhere(int32_t d) {
    for (const std::u16string& id : config->GetQuestIdSequence()) quests->SetStarDifficultyForQuest(d, id);
  }
  // Statistics at difficulty 20 whose rounded average is `tics`.
  void AverageAt20(std::u16string_view id, float tics) {
    farm->GetStatsForQuest(id, 20, true)->averageTime = tics;
  }

  engine::FakeClock* clock = nullptr;
  ScriptedRandom draws;
  GameConfig* config = nullptr;
  Inventory* inventory = nullptr;
  WeeklyQuestsController* weekly = nullptr;
  int boardRebuilds = 0;
};

}  // namespace glyphrun::testing_weekly
