// A small run for tests: a state machine stand-in with a hero, a level, fixture templates of
// the stand-in actors in a temporary asset folder, and quests written as record text.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Hero.h"
#include "actors/HeroAI.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/Utils.h"
#include "foundation/records/Quest.h"
#include "game/GameComponents.h"
#include "game/GameStates.h"
#include "game/level/HeadStones.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "support/TestGrid.h"

namespace glyphrun::testing_support {

// Gives each test a fresh run with real templates on disk. SetUp clears the process-wide state
// first, then fills a temporary asset folder, and last creates the hero and the level and
// publishes them through the GameStates singleton. A test then hands the result of MakeQuest to
// StartRun and steps the run with Tic, reading the level's public fields in between. TearDown
// withdraws everything global that points into the fixture.
class LevelFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetEngineForTests();
    Utils::ResetPreloadsForTests();
    HeadStones::Clear();
    ProgressFlags::ClearProgress();
    InventoryResources::singleton().Clear();
    // The process id keeps test programs running side by side out of each other's folders. Tests
    // within one process share the name, so whatever is there is deleted before writing.
    root_ = std::filesystem::temp_directory_path() / ("glyphrun_level_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    WriteAsset("Foes/Grunt", "{type:Enemy,id:grunt,glyph:g,money:3}");
    WriteAsset("Foes/Boss", "{type:Enemy,id:boss,glyph:B,money:10}");
    WriteAsset("Pickups/Coin", "{type:Pickup,id:coin,glyph:$}");
    WriteAsset("Pickups/HeadStone",
               "{type:Pickup,id:head_stone,glyph:+,components:[{type:HeadStonePickup}]}");
    WriteAsset("Decorations/Tree", "{type:Decoration,id:tree,glyph:T}");
    WriteAsset("WayPoints/Flag", "{type:WayPoint,id:flag,glyph:F}");
    WriteAsset("Texts/Floating", "{type:FloatingText}");
    WriteAsset("Props/Rock", "{type:Background}");
    engine::Assets::SetRoots({root_});
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterGameComponents();
    // The callback captures this, so TearDown has to replace it before the fixture is destroyed.
    // Only errors are kept, in order of arrival, which lets a test check errors[0].
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });

    engine::GameObject* heroObject = engine::World::Get().CreateGameObject("Hero");
    hero = heroObject->AddComponent<Hero>();
    heroAI = heroObject->AddComponent<HeroAI>();
    level = engine::World::Get().CreateGameObject("Level")->AddComponent<Level>();
    level->headStonePickupPrefab = "Pickups/HeadStone";
    // The states object is a member of this fixture and refers to both actors through handles, so
    // they must exist before it is filled and published.
    states.hero = engine::Handle<Hero>(hero);
    states.level = engine::Handle<Level>(level);
    GameStates::SetSingleton(&states);
  }

  void TearDown() override {
    // The singleton holds a plain pointer to a member, which would dangle once the fixture is
    // gone.
    GameStates::SetSingleton(nullptr);
    HeadStones::Clear();
    ProgressFlags::ClearProgress();
    InventoryResources::singleton().Clear();
    engine::Log::SetListener({});
    Utils::ResetPreloadsForTests();
    engine::ResetEngineForTests();
    engine::Assets::ResetRoots();
    std::filesystem::remove_all(root_);
  }

  // The shipped assets first, then the fixture's own (tests of the game's own content).
  static void UseShippedAssetsFirst() {
    // The roots are copied before the reset drops them. After ResetRoots the list holds the
    // defaults, and the fixture's folder is appended behind them.
    const std::vector<std::filesystem::path> own = engine::Assets::Roots();
    engine::Assets::ResetRoots();
    std::vector<std::filesystem::path> roots = engine::Assets::Roots();
    roots.insert(roots.end(), own.begin(), own.end());
    engine::Assets::SetRoots(roots);
  }

  // Takes the template name without its extension and creates missing subfolders. The temporary
  // stream closes at the end of its statement, so the file is complete on return and a test may
  // spawn from it at once.
  void WriteAsset(const std::string& path, const std::string& text) {
    const auto file = root_ / (path + ".tmpl");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  static std::shared_ptr<Data::Quest> MakeQuest(std::string_view text) {
    return std::make_shared<Data::Quest>(Data::Quest::FromString(engine::Utf8ToUtf16(text)));
  }

  // A fresh run of the quest, its generator seeded through the engine's shared source.
  void StartRun(const std::shared_ptr<Data::Quest>& quest, uint32_t seed = 1, bool isSubquest = false) {
    // The shared source is seeded before the reset because the level takes its own rngSeed from it
    // there. Equal seeds therefore give equal runs.
    engine::EngineRandom::ResetShared(seed);
    level->questData = quest;
    level->Reset(isSubquest);
  }

  // A grid fitted to an 800 x 600 screen, as the level's drawing tests make it.
  AsciiRenderProcedural* MakeGrid() {
    engine::FakeClock& clock = engine::Clock::UseFake();
    engine::Screen::SetSize(800, 600);
    auto* r = testsupport::AddTestGrid(*engine::World::Get().CreateGameObject("Renderer"));
    // The fake clock and the frame are given the same step of one sixtieth of a second, so that
    // both agree on the time passed.
    clock.Advance(engine::TimeSpan::FromSeconds(1.0 / 60));
    engine::World::Get().Frame(1.0f / 60);
    return r;
  }

  // One tic of play as the loop runs it: the level, then the camera.
  void Tic() {
    level->UpdateTic();
    level->LateUpdateTic();
  }

  template <class T>
  static int CountAlive(const std::vector<engine::Handle<T>>& list) {
    // A handle tests false once its object is destroyed, so the result can be smaller than the
    // size of the list.
    int n = 0;
    for (const auto& h : list) n += h ? 1 : 0;
    return n;
  }

  GameStates states;
  // Plain pointers to components on world objects, valid from SetUp until the engine reset in
  // TearDown; the fixture never deletes them.
  Hero* hero = nullptr;
  HeroAI* heroAI = nullptr;
  Level* level = nullptr;
  std::vector<std::string> errors;

 private:
  std::filesystem::path root_;
};

}  // namespace glyphrun::testing_support
