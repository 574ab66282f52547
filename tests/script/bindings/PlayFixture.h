// The player's program in play: the state machine of the game's template on a fixture location,
// the script host and its key input from the shipped template, an inventory with a sword and a
// bow, and every result the host applies collected tic by tic.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/records/Quest.h"
#include "game/GameStatesFixture.h"
#include "game/level/Level.h"
#include "items/Inventory.h"
#include "items/ItemTestSupport.h"
#include "script/bindings/ScriptComponents.h"
#include "script/bindings/ZidaRaderController.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/bindings/editor/ZidaraderInputProvider.h"

namespace glyphrun::testing_bindings {

class PlayFixture : public testing_states::GameStatesTest {
 protected:
  void SetUp() override {
    GameStatesTest::SetUp();
    RegisterScriptComponents();
    MakeQuests();
    quests->MakeAvailable(
        std::make_shared<Data::Quest>(Data::Quest::FromString(u"{id:automate,workstation:True}")));
    MakeMachine();
    engine::World::Get().Frame(1.0f / 60);  // the boot's first frame builds the grid
    machine->SetState(testing_states::State::MainMenu);
    engine::GameObject* hostObject = engine::Templates::Instantiate("Runeweave/ZidaRaderController");
    ASSERT_NE(hostObject, nullptr);
    host = hostObject->GetComponent<ZidaRaderController>();
    input = hostObject->GetComponent<ZidaraderInputProvider>();
    ASSERT_NE(host, nullptr);
    ASSERT_NE(input, nullptr);
    // A bridge listens on a port of the kernel's choice and never waits for a client.
    host->rodeDevuvorPort = 0;
    host->bridgeLimits.acceptSeconds = 0;
    protos.Add(u"{type:Weapon,id:sword,handType:LeftOrRight}");
    protos.Add(u"{type:Weapon,id:bow,handType:RightOnly}");
    inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
    ZidaRaderController::scriptTrace = [this](int32_t tic, const Runeweave::RuneweaveResult& result) {
      applied.push_back(engine::U8(result.ToString()));
      lastTic = tic;
    };
  }

  // The program as the editor sets it, the host on, then a fresh run of the fixture location.
  void Play(const std::vector<std::string>& lines, std::u16string_view location = u"empty_field") {
    std::vector<std::u16string> program;
    for (const std::string& line : lines) program.push_back(engine::U16(line));
    host->SetProgram(program);
    host->SetEnabled(true);
    machine->isLocationBegin = true;
    machine->StartQuest(Quest(location), false, true);
    ASSERT_TRUE(TicUntil(testing_states::State::Playing));
    // The empty location would be complete at once; it runs until the test is done.
    machine->level->preventLevelComplete = 1;
    // The program runs with its imports read from the test's own store.
    RWSystemProperties::UseLocalFiles();
  }

  // The results applied by the next tic.
  std::vector<std::string> Tic() {
    applied.clear();
    Tics(1);
    return applied;
  }

  Weapon* Give(std::u16string_view id) {
    return dynamic_cast<Weapon*>(inventory->AddItem(ItemFactory::MakeItem(id), 1, false));
  }

  itemtest::Prototypes protos;
  ZidaRaderController* host = nullptr;
  ZidaraderInputProvider* input = nullptr;
  Inventory* inventory = nullptr;
  std::vector<std::string> applied;
  int32_t lastTic = -1;
};

}  // namespace glyphrun::testing_bindings
