// A run for the event controllers' gameplay hooks: the objective fixture's hero and level, a
// registry that says which events are started, an inventory, and the draws of the engine's
// shared random source read ahead.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "../objectives/ObjectiveFixture.h"
#include "actors/ActorComponents.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/Pickup.h"
#include "support/Preferences.h"

namespace glyphrun::testing_support {

class StartedEvents : public EventController {
 public:
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view eventId) const override {
    return started.contains(eventId);
  }
  std::set<std::u16string, std::less<>> started;
};

class SeasonalFixture : public ObjectiveFixture {
 protected:
  void SetUp() override {
    ObjectiveFixture::SetUp();
    RegisterActorComponents();
    BaseEventController2::DestroyAll();
    clock = &engine::Clock::UseFake();
    clock->SetLocalNow(engine::DateTime::FromParts(2026, 10, 20, 12));
    registry = engine::World::Get().CreateGameObject("Events")->AddComponent<StartedEvents>();
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  }
  void TearDown() override {
    BaseEventController2::DestroyAll();
    ObjectiveFixture::TearDown();
  }

  void Give(std::u16string id, int32_t count) {
    auto* item = engine::World::Get().CreateGameObject("Item")->AddComponent<Item>();
    item->id = std::move(id);
    inventory->AddItem(item, count, false);
  }
  [[nodiscard]] int32_t Count(std::u16string_view id) const {
    const Item* item = inventory->GetFirstItemWithId(id);
    return item ? item->count : 0;
  }
  // A quest of the board (the board sets the flag; no record holds it).
  static std::shared_ptr<Data::Quest> CustomQuest(std::string_view record) {
    auto quest = MakeQuest(record);
    quest->isCustomQuest = true;
    return quest;
  }
  // The pickups the level holds, alive.
  [[nodiscard]] std::vector<Pickup*> Pickups() const {
    std::vector<Pickup*> out;
    for (const auto& p : level->pickups) {
      if (p) out.push_back(p.get());
    }
    return out;
  }
  // Seeds the shared source until its next float draw over [0, max] passes the test.
  static float SeedDrawWhere(float max, const std::function<bool(float)>& wanted) {
    for (uint32_t seed = 1; seed < 10000; ++seed) {
      engine::EngineRandom probe(seed);
      const float draw = probe.Range(0.0f, max);
      if (wanted(draw)) {
        engine::EngineRandom::ResetShared(seed);
        return draw;
      }
    }
    ADD_FAILURE() << "no seed gives the draw";
    return -1;
  }

  ScopedPreferences prefs;
  engine::FakeClock* clock = nullptr;
  StartedEvents* registry = nullptr;
  Inventory* inventory = nullptr;
};

}  // namespace glyphrun::testing_support
