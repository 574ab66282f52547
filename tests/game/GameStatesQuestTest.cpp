// Starting runs: the star difficulty actually played, timed quests, gates, the time carried
// into sub-quests, what encounters drop being preloaded, and the deep link.
#include <string>
#include <vector>

#include "GameStatesFixture.h"
#include "content/screens/CustomQuestsScreen.h"
#include "engine/Clock.h"
#include "ui/screens/MainMenu.h"

namespace glyphrun::testing_states {
namespace {

TEST_F(GameStatesTest, LevelZeroPlaysTheBestReleasedStarDifficulty) {
  // A fixed day in 2024 keeps the 2030 release dates in the future, whenever the test is run.
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2024, 1, 1));
  MakeQuests(R"({quests:[
{id:peak,level:0,sections:[{}]},
{id:peak,sequel:peak,level:1},
{id:peak,sequel:peak,level:2},
{id:peak,sequel:peak,level:3,releaseDate:2030-01-01},
{id:peak,sequel:peak,level:4,releaseDate:2030-01-01}]})");
  MakeMachineOnMainMenu();
  // Four stars are chosen, but levels 4 and 3 are not released yet, so the run falls back to level
  // 2.
  quests->SetStarDifficultyForQuest(4, u"peak");
  machine->StartQuest(Quest(u"peak"), false, false);
  ASSERT_NE(machine->level->questData, nullptr);
  EXPECT_EQ(machine->level->questData->level, 2);
}

TEST_F(GameStatesTest, TimedQuestOnlyRunsItsPlayStep) {
  MakeQuests(R"({quests:[{id:waiting,level:0,timeProgress:{seconds:60},onPlay:{setFlags:[waited]}}]})");
  MakeMachineOnMainMenu();
  // Entered first so that the checks below can tell that the timed quest left the state alone.
  machine->SetState(State::QuestScreen);
  int starting = 0;
  const auto sub = GameStates::OnQuestStarting.Subscribe([&](const GameStates::QuestPtr&) { ++starting; });
  machine->StartQuest(Quest(u"waiting"), false, false);
  // The event is static and its handler refers to the local counter, so the handler has to go
  // before the counter does.
  GameStates::OnQuestStarting.Unsubscribe(sub);
  // Shows that the quest's play step did run. The checks after it would also pass if StartQuest
  // had done nothing.
  EXPECT_TRUE(ProgressFlags::GetFlag(u"waited"));
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
  EXPECT_EQ(starting, 0);
  EXPECT_FALSE(machine->isTransitioning);
}

// The gate state is entered within StartQuest itself, with no tics in between, and subscribers to
// the starting event hear nothing of it.
TEST_F(GameStatesTest, GateQuestEntersTheGateWithoutTheStartingEvent) {
  MakeQuests(R"({quests:[{id:vault_gate,level:0,isGate:True}]})");
  MakeMachineOnMainMenu();
  int starting = 0;
  const auto sub = GameStates::OnQuestStarting.Subscribe([&](const GameStates::QuestPtr&) { ++starting; });
  machine->StartQuest(Quest(u"vault_gate"), false, false);
  GameStates::OnQuestStarting.Unsubscribe(sub);
  EXPECT_EQ(machine->CurrentState(), State::Gate);
  EXPECT_EQ(starting, 0);
}

TEST_F(GameStatesTest, SubQuestCarriesTheTimeOfTheRunsAroundIt) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->StartQuest(Quest(u"empty_field"), false, false);
  // 100 from earlier locations and 300 on the current level make the 400 expected once the
  // sub-quest has begun. Five tics of the sub-quest then bring it to 405.
  machine->totalLocationTime = 100;
  machine->level->SetTime(300);
  machine->SubQuest(Quest(u"outro_field"), false);
  EXPECT_EQ(machine->parentQuest, Quest(u"empty_field"));
  EXPECT_EQ(machine->GetTotalTime(), 400);
  Tics(5);
  EXPECT_EQ(machine->GetTotalTime(), 405);
  // The outer quest still counts as the running one while its sub-quest is played.
  EXPECT_EQ(machine->RunningQuest(), Quest(u"empty_field"));
}

TEST_F(GameStatesTest, ArrayArgumentEndsTheLookAtItsEncounterList) {
  // Encounter b gives its arguments as a string holding an array, unlike the plain objects of a
  // and c. Both drops of the array are taken, but the look ends there, so c's Drops/Fourth is not
  // loaded.
  MakeQuests(R"({quests:[{id:drops,level:0,fixedEncounters:[
{id:a,args:{drop:Drops/First}},
{id:b,args:"[{drop:Drops/Second},{drop:Drops/Third}]"},
{id:c,args:{drop:Drops/Fourth}}]}]})");
  MakeMachine();
  machine->PreloadAsyncAssets(*Quest(u"drops"));
  std::vector<std::string> loading;
  // The preloads are seen through the list of active loading records, whose debug ids are the
  // asset paths, in order of request.
  for (const LoadingAccountant* record : LoadingAccountant::activeObjects()) loading.push_back(record->debugId);
  EXPECT_EQ(loading, (std::vector<std::string>{"Drops/First", "Drops/Second", "Drops/Third"}));
}

TEST_F(GameStatesTest, DeepLinkActsOnlyOnTheMainMenu) {
  // No catalogue is made here, so the fixture's quests pointer stays null and Quest() must not be
  // called in this test.
  MakeMachineOnMainMenu();
  machine->SetState(State::QuestScreen);
  machine->ProcessDeepLink(u"app_quest_screen+board");
  // Entering the menu after the ignored link shows that the link was not kept for later either.
  machine->SetState(State::MainMenu);
  EXPECT_NE(machine->mainMenu->currentState(), MainMenu::State::Done);
  machine->ProcessDeepLink(u"elsewhere");
  EXPECT_NE(machine->mainMenu->currentState(), MainMenu::State::Done);
  machine->ProcessDeepLink(u"app_quest_screen++board");
  EXPECT_EQ(machine->mainMenu->currentState(), MainMenu::State::TransitionToNewGame) << "play, with a new slot";
  EXPECT_TRUE(CustomQuestsScreen::deepLinkParams.empty()) << "the quest stone is locked";
}

}  // namespace
}  // namespace glyphrun::testing_states
