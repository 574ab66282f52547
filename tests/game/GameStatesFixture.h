// A state machine for tests: made from the game's own template (the grid, the fades, the
// stand-in hero), a quest catalogue of fixture quests with stand-in foes from a temporary
// asset folder, a fresh preference store, and the static state of the game put back.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "actors/ActorComponents.h"
#include "actors/Hero.h"
#include "actors/OuroborosWeapon.h"
#include "app/ComponentTypes.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/Features.h"
#include "foundation/LoadingAccountant.h"
#include "foundation/SlimJsonTemplateFormat.h"
#include "foundation/Utils.h"
#include "foundation/core/LogBudget.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/level/HeadStones.h"
#include "game/level/Level.h"
#include "game/quests/ProgressFlags.h"
#include "game/quests/QuestController.h"
#include "items/InventoryResources.h"
#include "items/ItemComponents.h"
#include "persistence/GameSave.h"
#include "persistence/progress/XPController.h"
#include "render/RenderComponents.h"
#include "render/sprites/AsciiAnimation.h"
#include "support/GameStatics.h"
#include "support/Preferences.h"
#include "ui/MenuKeys.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun::testing_states {

using State = GameStates::State;

// Three sections of foes placed at fixed columns, and one-section quests with none (one of
// them with an outro; two are the editions' first quests).
inline constexpr std::string_view FIXTURE_QUESTS = R"({quests:[
{id:three_sections,name:tid_three_sections,level:0,walkLimitTop:10,walkLimitBot:16,
 sections:[{fixed:[{id:grunt,prefab:Foes/Grunt,x:40,y:12}]},
           {fixed:[{id:grunt,prefab:Foes/Grunt,x:30,y:12},{id:grunt,prefab:Foes/Grunt,x:45,y:14}]},
           {fixed:[{id:grunt,prefab:Foes/Grunt,x:20,y:13}]}]},
{id:empty_field,name:tid_empty_field,level:0,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:outro_field,name:tid_outro_field,level:0,walkLimitTop:10,walkLimitBot:16,sections:[{}],
 outro:{line1:The field is quiet.,buttonLabel:On}},
{id:rocky_plateau,name:tid_location_rocky_plateau,level:0,walkLimitTop:10,walkLimitBot:16,sections:[{}]},
{id:craft_parasail,name:tid_craft_parasail,level:0,walkLimitTop:10,walkLimitBot:16,sections:[{}]}
]})";

class GameStatesTest : public ::testing::Test {
 public:
  void SetUp() override {
    ResetStatics();
    root_ = std::filesystem::temp_directory_path() / ("glyphrun_states_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    WriteAsset("Foes/Grunt", "{type:Enemy,id:grunt,glyph:g,money:3,hitpoints:5}");
    std::vector<std::filesystem::path> roots = engine::Assets::Roots();
    roots.insert(roots.begin(), root_);
    engine::Assets::SetRoots(roots);
    engine::Screen::SetSize(800, 600);
    engine::Templates::SetFormat(std::make_shared<SlimJsonTemplateFormat>());
    RegisterEveryComponent();
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
      if (s == engine::LogSeverity::Warning) warnings.emplace_back(t);
    });
  }

  void TearDown() override {
    engine::Log::SetListener({});
    engine::World::Reset();
    ResetStatics();
    engine::Assets::ResetRoots();
    std::filesystem::remove_all(root_);
  }

  static void ResetStatics() {
    ResetGameStatics();
    // These tests run the machine without the instantiator.
    MainInstantiator::isLoadingComplete = true;
  }

  void WriteAsset(const std::string& path, const std::string& text) {
    const auto file = root_ / (path + ".tmpl");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // The catalogue of the fixture quests, every one of them available.
  QuestController* MakeQuests(std::string_view questFile = FIXTURE_QUESTS) {
    quests = engine::World::Get().CreateGameObject("Quests")->AddComponent<QuestController>();
    quests->LoadQuestData(engine::Utf8ToUtf16(questFile), u"{quests:[]}", {});
    for (const auto& quest : quests->AllQuestData()) quests->MakeAvailable(quest);
    // Its first frame would read the catalogue again from the files on its template.
    quests->SetEnabled(false);
    return quests;
  }

  // The machine from the game's template; it has not booted (no frame has run).
  GameStates* MakeMachine() {
    // The instantiator's object that the machine uses from the main menu on.
    engine::Templates::Instantiate("UI/SequentialPopupManager");
    engine::Templates::Instantiate("Progression/XPController");
    engine::Templates::Instantiate("Progression/TalentTreeController");
    engine::Templates::Instantiate("Progression/GoalController");
    engine::GameObject* object = engine::Templates::Instantiate("Game/GameStates");
    EXPECT_NE(object, nullptr);
    machine = object ? object->GetComponent<GameStates>() : nullptr;
    return machine;
  }

  // A machine on the main menu, with the play objects made (as a new game would find it).
  GameStates* MakeMachineOnMainMenu() {
    MakeMachine();
    machine->SetState(State::MainMenu);
    return machine;
  }

  void Tics(int n) {
    for (int i = 0; i < n; ++i) machine->UpdateTic();
  }

  // Tics until the machine is in the state (at most limit tics); false when it never got there.
  bool TicUntil(State state, int limit = 400) {
    for (int i = 0; i < limit && machine->CurrentState() != state; ++i) machine->UpdateTic();
    return machine->CurrentState() == state;
  }

  // Tics until no fade runs.
  void FinishFade(int limit = 200) {
    for (int i = 0; i < limit && machine->isTransitioning; ++i) machine->UpdateTic();
  }

  [[nodiscard]] GameStates::QuestPtr Quest(std::u16string_view id) const { return quests->GetQuestById(id); }

  ScopedPreferences preferences;
  GameStates* machine = nullptr;
  QuestController* quests = nullptr;
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

 private:
  std::filesystem::path root_;
};

}  // namespace glyphrun::testing_states
