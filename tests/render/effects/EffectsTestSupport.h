// The effects tests' common fixture: a fitted grid, a particle layer, templates parsed from
// text, a fake clock and a log capture.
#pragma once

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "render/RenderComponents.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "support/Preferences.h"
#include "support/TestGrid.h"

namespace glyphrun {

// Builds a world with a renderer and a particle layer on the same object, and turns text into
// templates the tests can instantiate. Time moves through Frame or the fake clock, not with real
// time. Errors logged once the listener is set collect in errors_ for LoggedError to search.
class EffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock_ = &engine::Clock::UseFake();
    engine::Screen::SetSize(800, 600);
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterRenderComponents();
    engine::EngineRandom::ResetShared(1234);
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view text) {
      if (s == engine::LogSeverity::Error) errors_.emplace_back(text);
    });
    auto* go = engine::World::Get().CreateGameObject("Renderer");
    renderer_ = testsupport::AddTestGrid(*go);
    layer_ = go->AddComponent<AsciiParticleLayer>();
    Frame();  // fits the grid: 66 x 25
  }
  // Pools and world are emptied while templates_ still exists, since members are destroyed after
  // TearDown. The listener captures this, so it must be removed before the fixture goes.
  void TearDown() override {
    AsciiParticle::DestroyAll();
    engine::World::Reset();
    engine::Log::SetListener({});
  }

  // The clock and the world get the same step, so code that reads either sees the same time pass.
  void Frame(float dt = 1.0f / 60) {
    clock_->Advance(engine::TimeSpan::FromSeconds(dt));
    engine::World::Get().Frame(dt);
  }

  // A template kept for the whole test, as loaded templates are.
  const engine::Template* MakeTemplate(const std::string& text, const std::string& path = "Test/Particle") {
    std::string error;
    auto t = engine::Templates::Parse(engine::Utf8ToUtf16(text), path, error);
    EXPECT_TRUE(t.has_value()) << error;
    // A text that fails to parse is reported and stored as an empty template, so the returned
    // pointer is never null.
    templates_.push_back(t ? std::move(*t) : engine::Template{});
    return &templates_.back();
  }

  [[nodiscard]] bool LoggedError(const std::string& part) const {
    for (const auto& e : errors_) {
      if (e.find(part) != std::string::npos) return true;
    }
    return false;
  }

  engine::FakeClock* clock_ = nullptr;
  AsciiRenderProcedural* renderer_ = nullptr;
  AsciiParticleLayer* layer_ = nullptr;
  // A list keeps its elements in place as it grows; a vector could move them and break pointers
  // already handed out.
  std::list<engine::Template> templates_;
  std::vector<std::string> errors_;
  ScopedPreferences prefs_;
};

}  // namespace glyphrun
