// Item prototypes from record text for tests: the item types registered, an item factory,
// the templates its copies are made from, a log listener and a scriptable event registry.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "abilities/screens/AbilityComponents.h"
#include "engine/Log.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "items/ItemComponents.h"
#include "items/ItemFactory.h"
#include "render/RenderComponents.h"

namespace glyphrun::itemtest {

// Collects log entries while it lives.
class LogLines {
 public:
  LogLines() {
    engine::Log::SetListener([this](engine::LogSeverity severity, std::string_view text) {
      (severity == engine::LogSeverity::Error ? errors : others).emplace_back(text);
    });
  }
  ~LogLines() { engine::Log::SetListener({}); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  [[nodiscard]] int CountErrors(std::string_view part) const {
    int n = 0;
    for (const std::string& e : errors) n += e.find(part) != std::string::npos ? 1 : 0;
    return n;
  }

  std::vector<std::string> errors;
  std::vector<std::string> others;
};

// An item factory with prototypes given as template text.
class Prototypes {
 public:
  Prototypes() {
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterItemComponents();
    RegisterRenderComponents();  // weapons carry their pictures as sprites
    RegisterAbilityComponents();  // and some their activated abilities
    factory = engine::World::Get().CreateGameObject("ItemFactory")->AddComponent<ItemFactory>();
  }

  // {type:Weapon,id:sword,...}
  void Add(std::u16string_view text) {
    std::string error;
    auto parsed = engine::Templates::Parse(text, "test", error);
    ASSERT_TRUE(parsed) << error;
    templates_.push_back(std::move(*parsed));
    factory->AddPrefab(templates_.back(), "test");
  }
  void AddPlain(std::u16string_view id) { Add(u"{type:Item,id:" + std::u16string(id) + u"}"); }

  ItemFactory* factory = nullptr;

 private:
  std::deque<engine::Template> templates_;
};

// Events the test switches on by id.
class ScriptedEvents : public EventController {
 public:
  [[nodiscard]] bool IsEventActive(std::u16string_view eventId) const override { return Has(eventId); }
  [[nodiscard]] bool IsEventActiveAndStarted(std::u16string_view eventId) const override {
    return Has(eventId);
  }
  std::vector<std::u16string> active;

  static ScriptedEvents* Make() {
    return engine::World::Get().CreateGameObject("Events")->AddComponent<ScriptedEvents>();
  }

 private:
  [[nodiscard]] bool Has(std::u16string_view id) const {
    for (const std::u16string& a : active) {
      if (a == id) return true;
    }
    return false;
  }
};

}  // namespace glyphrun::itemtest
