// The states and their changes: every state is entered and left again, the save at a fade's
// blank, quiet switches, the run held back while scripts are fetched, the nested entry of
// state 40, the timeline of state 26 and the rewards of entering a tab from the main menu.
#include <functional>
#include <string>

#include "GameStatesFixture.h"
#include "abilities/SuperAbilityActivationState.h"
#include "content/CreditsScreen.h"
#include "content/VavorIzazIntro.h"
#include "engine/Application.h"
#include "events/EventController.h"
#include "game/GameConfig.h"
#include "persistence/LanguageSelectionScreen.h"
#include "persistence/SettingsScreen.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderController.h"
#include "services/QuickCheats.h"
#include "shop/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun::testing_states {
namespace {

using Setup = std::function<void(GameStates&, GameStatesTest&)>;
using Leave = std::function<void(GameStates&)>;

struct StateCase {
  const char* name;
  State state;
  // Gets the machine into the state (by default: SetState on a machine on the main menu).
  Setup enter;
  // What makes the state end; the tics do the rest.
  Leave leave;
};

Setup Plain(State s) {
  return [s](GameStates& m, GameStatesTest&) { m.SetState(s); };
}

// In a run of the empty fixture location, then the state.
Setup InPlay(State s) {
  return [s](GameStates& m, GameStatesTest& t) {
    m.StartQuest(t.quests->GetQuestById(u"empty_field"), false, false);
    if (s != State::Playing) m.SetState(s);
  };
}

const Leave NOTHING = [](GameStates&) {};

void HideDialog(DialogNineSlice* dialog) {
  if (dialog) dialog->Hide();
}

class EveryStateTest : public GameStatesTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(EveryStateTest, IsEnteredAndLeftWithoutAnError) {
  const StateCase& c = GetParam();
  MakeQuests();
  MakeMachineOnMainMenu();
  GameSave::InitStorageType();
  c.enter(*machine, *this);
  ASSERT_EQ(machine->CurrentState(), c.state);
  c.leave(*machine);
  for (int i = 0; i < 400 && machine->CurrentState() == c.state; ++i)
    machine->UpdateTics(Features::TIME_PER_TIC);
  EXPECT_NE(machine->CurrentState(), c.state);
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 0) << engine::Utf16ToUtf8(ExceptionHandlingUI::fullMessage);
}

const StateCase STATES[] = {
    {"QuickCheats", State::QuickCheats, Plain(State::QuickCheats),
     [](GameStates& m) { m.quickCheatsMenu->onClose(); }},
    {"LanguageSelectionScreen", State::LanguageSelectionScreen, Plain(State::LanguageSelectionScreen),
     [](GameStates& m) { m.languageSelectionScreen->Choose(0); }},
    {"Logo", State::Logo, Plain(State::Logo), [](GameStates& m) { m.logo->Skip(); }},
    {"StorageLoading", State::StorageLoading, Plain(State::StorageLoading), NOTHING},
    {"CloudConnectionError", State::CloudConnectionError, Plain(State::CloudConnectionError),
     [](GameStates& m) { HideDialog(m.cloudConnectionErrorDialog.get()); }},
    {"StorageLoadingError", State::StorageLoadingError, Plain(State::StorageLoadingError),
     [](GameStates& m) { m.cloudConnectionErrorDialog->cancelButton->FireOnPressed(); }},
    {"StorageMergeDialog", State::StorageMergeDialog, Plain(State::StorageMergeDialog),
     [](GameStates& m) { m.storageMergeDialog->okButton->FireOnPressed(); }},
    {"GameCenterError", State::GameCenterError, Plain(State::GameCenterError),
     [](GameStates& m) { HideDialog(m.storageMergeDialog.get()); }},
    {"MainMenu", State::MainMenu, Plain(State::MainMenu),
     [](GameStates& m) { m.mainMenu->HandlePlayPressed(nullptr); }},
    {"Intro", State::Intro, Plain(State::Intro), [](GameStates& m) { m.intro->Finish(); }},
    {"VavorIzazIntro", State::VavorIzazIntro, Plain(State::VavorIzazIntro),
     [](GameStates& m) { m.vavorIzazIntro->Finish(); }},
    {"Soulstone", State::Soulstone,
     [](GameStates& m, GameStatesTest&) {
       m.soulstoneScreen->Setup(SoulstoneScreen::Type::XpStone);
       m.SetState(State::Soulstone);
       m.nextState = State::QuestScreen;
     },
     [](GameStates& m) { m.soulstoneScreen->Finish(); }},
    {"FissureStonePaint", State::FissureStonePaint, Plain(State::FissureStonePaint),
     [](GameStates& m) { m.fissureStonePaintScreen->Finish(); }},
    {"OuroborosPaint", State::OuroborosPaint, Plain(State::OuroborosPaint),
     [](GameStates& m) { m.ouroborosPaintScreen->Finish(); }},
    {"StarStonePaint", State::StarStonePaint, Plain(State::StarStonePaint),
     [](GameStates& m) { m.starStonePaintScreen->Finish(); }},
    {"TriskelionPaint", State::TriskelionPaint, Plain(State::TriskelionPaint),
     [](GameStates& m) { m.triskelionPaintScreen->Finish(); }},
    {"TalentMerge", State::TalentMerge, Plain(State::TalentMerge),
     [](GameStates& m) { m.talentMergeScreen->Finish(); }},
    {"EpilogueCredits", State::EpilogueCredits, Plain(State::EpilogueCredits),
     [](GameStates& m) { m.demoCreditsScreen->Finish(); }},
    {"QuestScreen", State::QuestScreen, Plain(State::QuestScreen),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"QuestOutroDialog", State::QuestOutroDialog,
     [](GameStates& m, GameStatesTest& t) {
       m.questExitDialog->QuestData = t.quests->GetQuestById(u"empty_field");
       m.SetState(State::QuestOutroDialog);
     },
     [](GameStates& m) { HideDialog(m.questExitDialog.get()); }},
    {"SoulstoneQuestTransition", State::SoulstoneQuestTransition, Plain(State::SoulstoneQuestTransition),
     NOTHING},
    {"StarstoneQuestTransition", State::StarstoneQuestTransition, Plain(State::StarstoneQuestTransition),
     NOTHING},
    {"QuestStoneFTUETransition", State::QuestStoneFTUETransition, Plain(State::QuestStoneFTUETransition),
     NOTHING},
    {"FissureStonePaintTransition", State::FissureStonePaintTransition,
     Plain(State::FissureStonePaintTransition), NOTHING},
    {"OuroborosPaintTransition", State::OuroborosPaintTransition, Plain(State::OuroborosPaintTransition),
     NOTHING},
    {"StarStonePaintTransition", State::StarStonePaintTransition, Plain(State::StarStonePaintTransition),
     NOTHING},
    {"TriskelionPaintTransition", State::TriskelionPaintTransition, Plain(State::TriskelionPaintTransition),
     NOTHING},
    {"TalentMergeTransition", State::TalentMergeTransition, Plain(State::TalentMergeTransition), NOTHING},
    {"OuroborosMainMenuTransition", State::OuroborosMainMenuTransition,
     Plain(State::OuroborosMainMenuTransition), NOTHING},
    {"MoonstoneRestartTransition", State::MoonstoneRestartTransition,
     Plain(State::MoonstoneRestartTransition), NOTHING},
    {"WorkstationScreen", State::WorkstationScreen, Plain(State::WorkstationScreen),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"WorkstationOutroDialog", State::WorkstationOutroDialog,
     [](GameStates& m, GameStatesTest& t) {
       m.questExitDialog->QuestData = t.quests->GetQuestById(u"empty_field");
       m.SetState(State::WorkstationOutroDialog);
     },
     [](GameStates& m) { HideDialog(m.questExitDialog.get()); }},
    {"ItemScreen", State::ItemScreen, Plain(State::ItemScreen),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"CustomQuests", State::CustomQuests, Plain(State::CustomQuests),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"SequentialPopupRewards", State::SequentialPopupRewards,
     [](GameStates& m, GameStatesTest&) {
       m.SetState(State::QuestScreen);
       m.SetState(State::SequentialPopupRewards);
     },
     NOTHING},
    {"ExitApp", State::ExitApp,
     [](GameStates& m, GameStatesTest&) {
       m.SetState(State::QuestScreen);
       m.SetState(State::ExitApp);
     },
     [](GameStates& m) { m.exitAppDialog->cancelButton->FireOnPressed(); }},
    {"RestartProgressConfirmation", State::RestartProgressConfirmation,
     Plain(State::RestartProgressConfirmation),
     [](GameStates& m) { m.restartProgressDialog->cancelButton->FireOnPressed(); }},
    {"LoadingRuneweaves", State::LoadingRuneweaves, Plain(State::LoadingRuneweaves), NOTHING},
    {"Playing", State::Playing, InPlay(State::Playing), [](GameStates& m) { m.Pause(); }},
    {"SightstonePlayTransition", State::SightstonePlayTransition, InPlay(State::SightstonePlayTransition),
     [](GameStates& m) { m.sightstonePlayAnimation->Stop(); }},
    {"SoulstonePlayTransition", State::SoulstonePlayTransition, InPlay(State::SoulstonePlayTransition),
     [](GameStates& m) { m.magicPlayAnimation->Stop(); }},
    {"OuroborosPlayTransition", State::OuroborosPlayTransition, InPlay(State::OuroborosPlayTransition),
     [](GameStates& m) { m.magicPlayAnimation->Stop(); }},
    {"PlayingOutroDialog", State::PlayingOutroDialog,
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.SetupOutroDialogForQuest(t.quests->GetQuestById(u"outro_field"));
       m.SetState(State::PlayingOutroDialog);
     },
     [](GameStates& m) { m.playChoiceDialog->buttonSingle->FireOnPressed(); }},
    {"HeadDroppingDeath", State::HeadDroppingDeath, InPlay(State::HeadDroppingDeath), NOTHING},
    {"PlayChoiceDialog", State::PlayChoiceDialog,
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.ShowPlayChoiceDialog(u"Go on?", u"Yes", engine::KeyCode::Return);
       m.playChoiceDialog->buttonSingle->OnPressed.Subscribe([&m](DialogButton*) { m.DoResumePlay(); });
     },
     [](GameStates& m) { m.playChoiceDialog->buttonSingle->FireOnPressed(); }},
    {"PlayPaused", State::PlayPaused,
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.Pause();
     },
     [](GameStates& m) { m.DoResumePlay(); }},
    {"PlayItemScreen", State::PlayItemScreen, InPlay(State::PlayItemScreen),
     [](GameStates& m) { m.HandlePlayItemBackPressed(nullptr); }},
    {"PlayXpGained", State::PlayXpGained, InPlay(State::PlayXpGained),
     [](GameStates& m) { HideDialog(m.xpGainedDialog.get()); }},
    {"PlayAbilityActivated", State::PlayAbilityActivated,
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.HandleAbilityActivated(nullptr, std::make_shared<SuperAbilityActivationState>(), false);
     },
     NOTHING},
    {"SightstoneCharacterDialog", State::SightstoneCharacterDialog,
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.ShowSightstoneCharacter(m.hero.get());
     },
     [](GameStates& m) { HideDialog(m.sightstoneCharacterDialog.get()); }},
    {"PlayZidaRaderEdit", State::PlayZidaRaderEdit, InPlay(State::PlayZidaRaderEdit), NOTHING},
    {"PlaySettingsScreen", State::PlaySettingsScreen, InPlay(State::PlaySettingsScreen),
     [](GameStates& m) { HideDialog(m.settingsScreen.get()); }},
    {"Gate", State::Gate, InPlay(State::Gate), [](GameStates& m) { m.gateScreen->OnEscape.Raise(nullptr); }},
    {"GateNoKeyDialog", State::GateNoKeyDialog, InPlay(State::GateNoKeyDialog),
     [](GameStates& m) { HideDialog(m.questExitDialog.get()); }},
    {"GateShopScreen", State::GateShopScreen,
     [](GameStates& m, GameStatesTest&) {
       m.SetState(State::QuestScreen);
       m.currentShopScreen = engine::Handle<GateShopScreen>(m.GetMushroomShopScreen());
       m.SetState(State::GateShopScreen);
     },
     [](GameStates& m) { m.HandlePlayItemBackPressed(nullptr); }},
    {"GateShopReward", State::GateShopReward,
     [](GameStates& m, GameStatesTest&) {
       m.currentShopScreen = engine::Handle<GateShopScreen>(m.GetMushroomShopScreen());
       m.SetState(State::GateShopReward);
     },
     [](GameStates& m) { m.currentShopScreen->ShowReward(); }},
};

INSTANTIATE_TEST_SUITE_P(All, EveryStateTest, ::testing::ValuesIn(STATES),
                         [](const ::testing::TestParamInfo<StateCase>& c) {
                           return std::string(c.param.name);
                         });

TEST_F(GameStatesTest, EveryStateButNoneHasACase) {
  std::vector<bool> covered(57, false);
  for (const StateCase& c : STATES) covered[static_cast<size_t>(c.state)] = true;
  for (int n = 1; n <= 56; ++n) EXPECT_TRUE(covered[static_cast<size_t>(n)]) << "state " << n;
}

TEST_F(GameStatesTest, StarstoneTransitionHasNoExitInTheThirdEdition) {
  engine::GameObject* configObject = engine::Templates::Instantiate("Config/GameConfig");
  ASSERT_NE(configObject, nullptr);
  configObject->GetComponent<GameConfig>()->SelectEdition(GameConfig::SequelType::Hollowdeep);
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->SetState(State::StarstoneQuestTransition);
  Tics(300);
  EXPECT_EQ(machine->CurrentState(), State::StarstoneQuestTransition);
}

TEST_F(GameStatesTest, ExitDialogsOkQuitsTheApplication) {
  MakeMachineOnMainMenu();
  machine->SetState(State::QuestScreen);
  machine->SetState(State::ExitApp);
  EXPECT_FALSE(engine::Application::QuitRequested());
  machine->exitAppDialog->okButton->FireOnPressed();
  EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(GameStatesTest, FadedChangeWithAPendingSaveSavesOnceAtBlank) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->SetState(State::QuestScreen);
  int savesAtSwitch = -1;
  machine->OnStateChanged.Subscribe([&](State now, State) {
    if (now == State::MainMenu) savesAtSwitch = GameSave::saveCount;
  });
  machine->savePending = true;
  machine->TransitionToState(State::MainMenu);
  Tics(3);
  EXPECT_EQ(GameSave::saveCount, 0) << "still fading out";
  FinishFade();
  EXPECT_EQ(savesAtSwitch, 1);
  EXPECT_EQ(GameSave::saveCount, 1);
  EXPECT_FALSE(machine->savePending);
}

TEST_F(GameStatesTest, QuietSwitchFromSoulstoneTransitionFiresNoEventAndKeepsThePreviousState) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->SetState(State::ItemScreen);
  machine->SetState(State::SoulstoneQuestTransition);
  int events = 0;
  machine->OnStateChanged.Subscribe([&](State, State) { ++events; });
  Tics(19);
  EXPECT_EQ(machine->CurrentState(), State::SoulstoneQuestTransition);
  Tics(1);
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
  EXPECT_EQ(machine->stateElapsedTics, 0);
  EXPECT_EQ(machine->previousState, State::ItemScreen);
  EXPECT_EQ(events, 0);
}

TEST_F(GameStatesTest, RunWaitsInLoadingRuneweavesWhileScriptsAreFetched) {
  MakeQuests();
  MakeMachineOnMainMenu();
  auto* host = engine::World::Get().CreateGameObject("Host")->AddComponent<ZidaRaderController>();
  quests->MakeAvailable(
      std::make_shared<Data::Quest>(Data::Quest::FromString(u"{id:automate,workstation:True}")));
  auto* importer = engine::World::Get().CreateGameObject("Importer")->AddComponent<RemoteScriptImporter>();
  importer->busy = true;
  machine->isLocationBegin = true;
  machine->StartQuest(Quest(u"empty_field"), false, false);
  EXPECT_EQ(machine->CurrentState(), State::LoadingRuneweaves);
  ASSERT_NE(machine->pendingQuestData, nullptr);
  EXPECT_EQ(machine->level->questData, nullptr);
  Tics(3);
  EXPECT_EQ(machine->CurrentState(), State::LoadingRuneweaves);
  importer->busy = false;
  Tics(1);
  EXPECT_EQ(machine->CurrentState(), State::Playing);
  EXPECT_EQ(machine->pendingQuestData, nullptr);
  ASSERT_NE(machine->level->questData, nullptr);
  EXPECT_EQ(machine->level->questData->id, u"empty_field");
  EXPECT_TRUE(host->GameModel()->IsStartEvent());
}

TEST_F(GameStatesTest, SightstoneTransitionStartsTheFirstQuestInsideItsOwnEntry) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->SetState(State::Intro);
  std::vector<std::pair<State, State>> changes;
  machine->OnStateChanged.Subscribe([&](State now, State before) { changes.emplace_back(now, before); });
  machine->intro->Finish();
  Tics(1);
  ASSERT_EQ(changes.size(), 2u);
  // Playing is entered (and the run prepared) inside SetState(40), which then completes.
  EXPECT_EQ(changes[0], std::make_pair(State::Playing, State::Intro));
  EXPECT_EQ(changes[1], std::make_pair(State::SightstonePlayTransition, State::Intro));
  EXPECT_EQ(machine->CurrentState(), State::SightstonePlayTransition);
  EXPECT_EQ(machine->previousState, State::Intro);
  ASSERT_NE(machine->level->questData, nullptr);
  EXPECT_EQ(machine->level->questData->id, u"rocky_plateau");
  EXPECT_EQ(machine->hero->PositionZ, 12) << "the middle row 13, lowered by one";
  machine->sightstonePlayAnimation->Stop();
  Tics(1);
  EXPECT_EQ(machine->CurrentState(), State::Playing);
}

TEST_F(GameStatesTest, StarStoneTransitionRaisesAspiringQuestsFifteenTicsApart) {
  MakeQuests();
  MakeMachineOnMainMenu();
  for (const char16_t* id : {u"three_sections", u"empty_field", u"rocky_plateau"}) {
    quests->SetAspiringStarDifficulty(id, 6);
  }
  machine->SetState(State::StarStonePaintTransition);
  std::vector<int> raisedAt;
  int tic = 0;
  int raised = 0;
  while (machine->CurrentState() == State::StarStonePaintTransition && tic < 200) {
    Tics(1);
    ++tic;
    int now = 0;
    for (const char16_t* id : {u"three_sections", u"empty_field", u"rocky_plateau"}) {
      now += quests->GetStarDifficultyForQuest(id) == 1 ? 1 : 0;
    }
    if (now > raised) raisedAt.push_back(tic);
    raised = now;
  }
  EXPECT_EQ(raisedAt, (std::vector<int>{20, 35, 50}));
  EXPECT_EQ(tic, 80);
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
  EXPECT_FALSE(quests->HasAspiringStarDifficulties());
}

// Counts the reward steps the main menu's way into a tab asks of the event registry.
class CountingEvents : public EventController {
 public:
  int epicQuestChecks = 0;
  void UnlockEpicQuestIfNeeded() override { ++epicQuestChecks; }
};

TEST_F(GameStatesTest, EnteringATabFromTheMainMenuProcessesRewardsOnlyWithAnActiveSave) {
  auto* events = engine::World::Get().CreateGameObject("Events")->AddComponent<CountingEvents>();
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->SetState(State::QuestScreen);
  EXPECT_EQ(events->epicQuestChecks, 0) << "no active save";
  GameSave::activeSaveFile = std::make_shared<SaveFiles::SaveFileMeta>();
  machine->SetState(State::MainMenu);
  machine->SetState(State::QuestScreen);
  EXPECT_EQ(events->epicQuestChecks, 1);
  machine->SetState(State::SoulstoneQuestTransition);
  machine->SetState(State::QuestScreen);
  EXPECT_EQ(events->epicQuestChecks, 1) << "not from 21";
}

}  // namespace
}  // namespace glyphrun::testing_states
