// A small run for the actor tests: the level fixture with the actor types registered, fixture
// templates of foes, bullets and scenery, a scripted source for the level's draws and a talent
// tree whose talents the test sets.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "abilities/AbilityClock.h"
#include "actors/ActorComponents.h"
#include "actors/Bullet.h"
#include "actors/Character.h"
#include "actors/ChemicalBurnStatMod.h"
#include "actors/Damage.h"
#include "actors/Enemy.h"
#include "actors/IgnitionStatMod.h"
#include "engine/Clock.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/FloatingText.h"
#include "game/level/LevelFixture.h"
#include "persistence/progress/TalentTree.h"
#include "render/RenderComponents.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun::testing_support {

// Draws in [0, 1) given by the test, in order; once they run out, 0.99 (no chance passes).
class ScriptedRandom : public engine::IRandom {
 public:
  explicit ScriptedRandom(std::vector<double> draws) : draws_(draws.begin(), draws.end()) {}
  int Next() override { return 0; }
  int Next(int /*maxExclusive*/) override { return 0; }
  int Next(int minInclusive, int /*maxExclusive*/) override { return minInclusive; }
  double NextDouble() override {
    ++drawsMade;
    if (draws_.empty()) return 0.99;
    const double d = draws_.front();
    draws_.pop_front();
    return d;
  }
  void NextBytes(std::span<std::uint8_t> /*buffer*/) override {}

  int drawsMade = 0;

 private:
  std::deque<double> draws_;
};

class FixedTalent : public Talent {
 public:
  explicit FixedTalent(std::u16string talentId) : Talent(std::move(talentId)) {}
  float value = 0;
  [[nodiscard]] bool IsStatInteger() const override { return false; }
  [[nodiscard]] int32_t CalculateInt() const override { return static_cast<int32_t>(value); }
  [[nodiscard]] float CalculateFloat() const override { return value; }
};

// The game tree's fourteen ids, each at a value the test sets (0 until set).
class FakeTalentTree : public TalentTree {
 public:
  FakeTalentTree() {
    for (const char16_t* id : {u"damage", u"crit_chance", u"crit_mult", u"splash", u"range", u"attack_speed",
                               u"cooldown_reduction", u"health", u"armor", u"armor_regen", u"evasion",
                               u"max_treasures", u"lifesteal", u"unmake"})
      AddTalent(std::make_shared<FixedTalent>(id));
  }
  void Set(const std::u16string& talentId, float value) {
    static_cast<FixedTalent&>(GetTalent(talentId)).value = value;
  }
};

class ActorFixture : public LevelFixture {
 protected:
  void SetUp() override {
    LevelFixture::SetUp();
    RegisterRenderComponents();
    RegisterActorComponents();
    Bullet::ClearPierceImpactPool();
    IgnitionStatMod::ClearAll();
    ChemicalBurnStatMod::ClearAll();
    AbilityClock::ResetForTests();
    WriteAsset("Actors/Dummy", "{type:Character,id:dummy,hitpoints:100,floatingTextPrefab:Texts/Floating}");
    WriteAsset("Actors/Foe", "{type:Enemy,id:foe,hitpoints:100,floatingTextPrefab:Texts/Floating}");
    WriteAsset("Actors/Shot", "{type:Bullet,id:shot,velocity:1}");
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
      if (s == engine::LogSeverity::Warning) warnings.emplace_back(t);
    });
  }

  void TearDown() override {
    engine::Clock::Reset();
    LevelFixture::TearDown();
  }

  // A scripted source for the level's draws; the returned pointer counts the draws made.
  ScriptedRandom* ScriptDraws(std::vector<double> draws) {
    auto source = std::make_unique<ScriptedRandom>(std::move(draws));
    ScriptedRandom* raw = source.get();
    Level::SetRNG(std::move(source));
    return raw;
  }

  template <class T = Character>
  T* Spawn(const std::string& path, int32_t x, int32_t z = 0, bool addToLevel = true) {
    engine::GameObject* obj = engine::Templates::Instantiate(path);
    EXPECT_NE(obj, nullptr) << path;
    if (!obj) return nullptr;
    T* actor = obj->GetComponent<T>();
    EXPECT_NE(actor, nullptr) << path;
    if (!actor) return nullptr;
    actor->PositionX = x;
    actor->PositionZ = z;
    if (addToLevel) level->AddCharacter(actor);
    return actor;
  }

  // The floating texts the level holds, in the order shown.
  std::vector<std::u16string> FloatingTexts() const {
    std::vector<std::u16string> out;
    for (const auto& entry : level->asciiObjects) {
      if (!entry.Live()) continue;
      if (auto* text = dynamic_cast<FloatingText*>(entry.object)) out.push_back(text->message.Value());
    }
    return out;
  }

  std::vector<std::string> warnings;
};

}  // namespace glyphrun::testing_support
