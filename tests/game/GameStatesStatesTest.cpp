// The states and their changes: where each state goes, how (SetState, a fade's blank or a
// quiet switch) and on which tic; the save at a fade's blank, the run held back while scripts
// are fetched, the nested entry of state 40, the timeline of state 26 and tab rewards.
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "GameStatesFixture.h"
#include "abilities/SuperAbilityActivationState.h"
#include "content/screens/credits/CreditsScreen.h"
#include "content/screens/VavorIzazIntro.h"
#include "engine/Application.h"
#include "events/EventController.h"
#include "game/GameConfig.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SettingsScreen.h"
#include "render/effects/Transition.h"
#include "render/effects/TransitionManager.h"
#include "script/bindings/RemoteScriptImporter.h"
#include "script/bindings/ZidaRaderScreen.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/bindings/ZidaRaderController.h"
#include "services/screens/QuickCheats.h"
#include "shop/ShopController.h"
#include "shop/screens/ShopKeeper.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/DialogButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"

namespace glyphrun::testing_states {
namespace {

// Done after its tics have run.
class TimedActivation : public SuperAbilityActivationState {
 public:
  int32_t durationTics = 0;
  void UpdateTic() override {
    SuperAbilityActivationState::UpdateTic();
    if (stateElapsedTics >= durationTics) SetState(Done);
  }
};

using Setup = std::function<void(GameStates&, GameStatesTest&)>;
using Leave = std::function<void(GameStates&)>;

// How a state is left: a plain SetState, a fade that enters the state at its blank (the plain
// fade or the white one), or a quiet switch (no entry action, no event).
enum class Way { Set, Quiet, Fade, WhiteFade };

struct Step {
  State state;
  Way way;
  bool operator==(const Step&) const = default;
};

void PrintTo(const Step& step, std::ostream* os) {
  static const char* const WAYS[] = {"Set", "Quietly", "Fade", "WhiteFade"};
  *os << WAYS[static_cast<int>(step.way)] << "(" << static_cast<int>(step.state) << ")";
}

Step Set(State s) {
  return {s, Way::Set};
}
Step Quietly(State s) {
  return {s, Way::Quiet};
}
Step Fade(State s) {
  return {s, Way::Fade};
}
Step WhiteFade(State s) {
  return {s, Way::WhiteFade};
}

template <class... Steps>
std::vector<Step> To(Steps... steps) {
  return {steps...};
}

// When the state is left, in tics after the trigger (after the entry for a state that is
// timed from it); for a fade, when the fade starts. A range where the rule gives no exact tic.
struct Tics {
  int first;
  int last;
};

// A panel told to hide slides out and counts as closed on this tic.
constexpr int PANEL_CLOSE_TICS = 10;
// The language pop-up falls out of sight first: down 1.8 rows a tic faster each tic, past 29.
constexpr int LANGUAGE_CLOSE_TICS = 6;

Tics At(int n) {
  return {n, n};
}
Tics Within(int first, int last) {
  return {first, last};
}

struct StateCase {
  const char* name;
  State state;
  // The changes of the tic in which the state is left, in order.
  std::vector<Step> to;
  Tics when;
  // Gets the machine into the state (by default: SetState on a machine on the main menu).
  Setup enter;
  // What makes the state end (tic 0); the tics and frames do the rest.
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

// SetState to each in turn.
Setup Chain(std::vector<State> states) {
  return [states](GameStates& m, GameStatesTest&) {
    for (State s : states) m.SetState(s);
  };
}

// The pause dialog of a run.
Setup Paused() {
  return [](GameStates& m, GameStatesTest& t) {
    InPlay(State::Playing)(m, t);
    m.Pause();
  };
}

const Leave NOTHING = [](GameStates&) {};
// The script editor is closed as Escape closes it: it slides out, then play goes on.
const Leave CloseEditor = [](GameStates&) {
  if (ZidaRaderScreen* editor = ZidaRaderScreen::singleton()) editor->Hide();
};

void HideDialog(DialogNineSlice* dialog) {
  if (dialog) dialog->Hide();
}

// A storage back end whose load ends in the given state.
class ScriptedStorage : public PlayerPrefsStorage {
 public:
  explicit ScriptedStorage(AStorage::State outcome) : outcome_(outcome) {}
  void Load() override { currentState = outcome_; }

 private:
  AStorage::State outcome_;
};

Setup LoadingEndsIn(AStorage::State outcome) {
  return [outcome](GameStates& m, GameStatesTest&) {
    SaveFiles::singleton().storage = std::make_shared<ScriptedStorage>(outcome);
    m.SetState(State::StorageLoading);
  };
}

// The cloud back end once the player has signed in.
class SignedInCloud : public CloudOneStorage {
 public:
  [[nodiscard]] bool IsSignedIn() const override { return true; }
};

Setup SoulstoneOf(SoulstoneScreen::Type type) {
  return [type](GameStates& m, GameStatesTest&) {
    m.soulstoneScreen->Setup(type);
    m.SetState(State::Soulstone);
    m.nextState = State::QuestScreen;
  };
}

Setup ShopFrom(State from, bool rewardPending) {
  return [from, rewardPending](GameStates& m, GameStatesTest& t) {
    if (from == State::Playing) {
      InPlay(State::Playing)(m, t);
    } else {
      m.SetState(from);
    }
    m.currentShopScreen = engine::Handle<GateShopScreen>(m.GetMushroomShopScreen());
    // The shopkeeper's reward waits after two purchases without the craft book.
    ShopController::totalPurchases = rewardPending ? 2 : 0;
    m.SetState(State::GateShopScreen);
  };
}

struct Change {
  Step step;
  int tic;
};

void PrintTo(const StateCase& c, std::ostream* os) {
  *os << c.name;
}

class EveryStateTest : public GameStatesTest, public ::testing::WithParamInterface<StateCase> {
 public:
  // How the change being made now is made.
  [[nodiscard]] Way WayNow(bool quiet) const {
    if (quiet) return Way::Quiet;
    const TransitionManager* manager = machine->transition.get();
    const Transition* fade = manager ? manager->CurrentTransition() : nullptr;
    if (!machine->isTransitioning || !fade || fade->CurrentState() != Transition::State::Blank)
      return Way::Set;
    return fade == manager->whiteToBlackTransition.get() ? Way::WhiteFade : Way::Fade;
  }

  // Tics from the start of a fade to its blank switch: the fade-out runs its tics and turns
  // blank on the next, and the switch comes once it has been blank for more than 2 tics.
  [[nodiscard]] int FadeTics(Way way) const {
    const TransitionManager& manager = *machine->transition;
    const Transition& fade =
        way == Way::WhiteFade ? *manager.whiteToBlackTransition : *manager.fadeTransition;
    return fade.ticDuration + 1 + 3;
  }
};

TEST_P(EveryStateTest, GoesWhereAndWhenItsRuleSays) {
  const StateCase& c = GetParam();
  MakeQuests();
  MakeMachine();
  // The boot, so that the engine's frames run the machine from here on.
  machine->FirstFrame();
  machine->SetState(State::MainMenu);
  c.enter(*machine, *this);
  ASSERT_EQ(machine->CurrentState(), c.state);

  std::vector<Change> changes;
  int tic = 0;
  GameStates::stateTrace = [&](State now, State, bool quiet) {
    changes.push_back({{now, WayNow(quiet)}, tic});
  };
  std::vector<State> events;
  const engine::ScopedSubscription subscription =
      machine->OnStateChanged.SubscribeScoped([&](State now, State) { events.push_back(now); });
  int fadeStart = -1;
  c.leave(*machine);
  if (machine->isTransitioning) fadeStart = 0;
  // Engine frames of one tic each: animations run on frame time, the machine on tics.
  while (changes.empty() && tic < 400) {
    ++tic;
    engine::World::Get().Frame(Features::TIME_PER_TIC);
    if (fadeStart < 0 && machine->isTransitioning) fadeStart = tic;
  }
  GameStates::stateTrace = nullptr;

  ASSERT_FALSE(changes.empty()) << "never left";
  std::vector<Step> steps;
  for (const Change& change : changes) steps.push_back(change.step);
  EXPECT_EQ(steps, c.to);
  std::vector<State> loud;
  for (const Step& step : c.to) {
    if (step.way != Way::Quiet) loud.push_back(step.state);
  }
  EXPECT_EQ(events, loud) << "a quiet switch fires no event, every other change one";
  const Way way = changes.front().step.way;
  int left = changes.front().tic;
  if (way == Way::Fade || way == Way::WhiteFade) {
    EXPECT_EQ(left, fadeStart + FadeTics(way)) << "entered at the fade's blank";
    left = fadeStart;
  }
  EXPECT_GE(left, c.when.first);
  EXPECT_LE(left, c.when.last);
  EXPECT_EQ(ExceptionHandlingUI::errorCount, 0) << engine::Utf16ToUtf8(ExceptionHandlingUI::fullMessage);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

const StateCase STATES[] = {
    {"QuickCheats", State::QuickCheats, To(Set(State::MainMenu)), At(0), Plain(State::QuickCheats),
     [](GameStates& m) { m.quickCheatsMenu->onClose(); }},
    {"LanguageSelectionScreen", State::LanguageSelectionScreen, To(Set(State::Logo)), At(LANGUAGE_CLOSE_TICS),
     Plain(State::LanguageSelectionScreen), [](GameStates& m) {
       LanguageSelectionScreen& l = *m.languageSelectionScreen;
       l.HandleButtonPressed(l.buttons.at(0).get());
       l.HandleConfirmationPressed(nullptr);
     }},
    // The press comes after the logo's first frame (which starts it over).
    {"Logo", State::Logo, To(Set(State::StorageLoading)), At(1),
     [](GameStates& m, GameStatesTest&) {
       m.SetState(State::Logo);
       engine::World::Get().Frame(Features::TIME_PER_TIC);
     },
     [](GameStates& m) { m.logo->Skip(); }},
    {"StorageLoading", State::StorageLoading, To(Set(State::MainMenu)), At(1), Plain(State::StorageLoading),
     NOTHING},
    {"StorageLoadingConnectionError", State::StorageLoading, To(Set(State::CloudConnectionError)), At(1),
     LoadingEndsIn(AStorage::State::ConnectionError), NOTHING},
    {"StorageLoadingLoadingError", State::StorageLoading, To(Set(State::StorageLoadingError)), At(1),
     LoadingEndsIn(AStorage::State::LoadingError), NOTHING},
    {"StorageLoadingMerge", State::StorageLoading, To(Set(State::StorageMergeDialog)), At(1),
     LoadingEndsIn(AStorage::State::StorageMerge), NOTHING},
    {"CloudConnectionError", State::CloudConnectionError, To(Set(State::MainMenu)), At(PANEL_CLOSE_TICS),
     Plain(State::CloudConnectionError),
     [](GameStates& m) { HideDialog(m.cloudConnectionErrorDialog.get()); }},
    // A completed sign-in hides the dialog on the first tic; it has slid out by the tenth.
    {"CloudConnectionErrorSignedIn", State::CloudConnectionError, To(Set(State::StorageLoading)),
     At(PANEL_CLOSE_TICS),
     [](GameStates& m, GameStatesTest&) {
       SaveFiles::singleton().storage = std::make_shared<SignedInCloud>();
       m.SetState(State::CloudConnectionError);
     },
     NOTHING},
    {"StorageLoadingError", State::StorageLoadingError, To(Set(State::MainMenu)), At(PANEL_CLOSE_TICS),
     Plain(State::StorageLoadingError),
     [](GameStates& m) { m.cloudConnectionErrorDialog->cancelButton->FireOnPressed(); }},
    {"StorageMergeDialog", State::StorageMergeDialog, To(Set(State::MainMenu)), At(PANEL_CLOSE_TICS),
     Plain(State::StorageMergeDialog),
     [](GameStates& m) { m.storageMergeDialog->okButton->FireOnPressed(); }},
    {"GameCenterError", State::GameCenterError, To(Set(State::MainMenu)), At(PANEL_CLOSE_TICS),
     Plain(State::GameCenterError), [](GameStates& m) { HideDialog(m.storageMergeDialog.get()); }},
    // No save slot is active: a new game. Play closes the circle (1 s of a new slot) and
    // pauses 5 tics before the menu is done.
    {"MainMenu", State::MainMenu, To(Set(State::Intro)), At(36), Plain(State::MainMenu),
     [](GameStates& m) { m.mainMenu->HandlePlayPressed(nullptr); }},
    {"MainMenuContinue", State::MainMenu, To(Fade(State::QuestScreen)), At(36),
     [](GameStates& m, GameStatesTest&) {
       GameSave::activeSaveFile = GameSave::selectedSaveFile;
       m.SetState(State::MainMenu);
     },
     [](GameStates& m) { m.mainMenu->HandlePlayPressed(nullptr); }},
    // Playing is entered inside the entry of 40, which starts the first quest.
    {"Intro", State::Intro, To(Set(State::Playing), Set(State::SightstonePlayTransition)), At(1),
     Plain(State::Intro), [](GameStates& m) { m.intro->SetState(IntroScreen::State::Done); }},
    {"VavorIzazIntro", State::VavorIzazIntro, To(Fade(State::WorkstationScreen)), At(1),
     Plain(State::VavorIzazIntro), [](GameStates& m) { m.vavorIzazIntro->SetState(VavorIzazIntro::State::Done); }},
    {"Soulstone", State::Soulstone, To(Set(State::QuestScreen)), At(1),
     SoulstoneOf(SoulstoneScreen::Type::XpStone),
     [](GameStates& m) { m.soulstoneScreen->SetState(SoulstoneScreen::State::Done); }},
    {"SoulstoneMoonStone", State::Soulstone, To(WhiteFade(State::QuestScreen)), At(1),
     SoulstoneOf(SoulstoneScreen::Type::MoonStone),
     [](GameStates& m) { m.soulstoneScreen->SetState(SoulstoneScreen::State::Done); }},
    {"FissureStonePaint", State::FissureStonePaint, To(Set(State::FissureStonePaintTransition)), At(1),
     Plain(State::FissureStonePaint),
     [](GameStates& m) { m.fissureStonePaintScreen->SetState(UpgradeRelicScreen::State::Done); }},
    {"OuroborosPaint", State::OuroborosPaint, To(Set(State::OuroborosPaintTransition)), At(1),
     Plain(State::OuroborosPaint),
     [](GameStates& m) { m.ouroborosPaintScreen->SetState(UpgradeRelicScreen::State::Done); }},
    {"StarStonePaint", State::StarStonePaint, To(Set(State::StarStonePaintTransition)), At(1),
     Plain(State::StarStonePaint),
     [](GameStates& m) { m.starStonePaintScreen->SetState(UpgradeRelicScreen::State::Done); }},
    {"TriskelionPaint", State::TriskelionPaint, To(Set(State::TriskelionPaintTransition)), At(1),
     Plain(State::TriskelionPaint),
     [](GameStates& m) { m.triskelionPaintScreen->SetState(UpgradeRelicScreen::State::Done); }},
    {"TalentMerge", State::TalentMerge, To(Set(State::TalentMergeTransition)), At(1),
     Plain(State::TalentMerge),
     [](GameStates& m) { m.talentMergeScreen->SetState(TalentMergeScreen::State::Done); }},
    {"EpilogueCredits", State::EpilogueCredits, To(Fade(State::Playing)), At(1),
     Plain(State::EpilogueCredits), [](GameStates& m) { m.demoCreditsScreen->isDone = true; }},
    {"QuestScreen", State::QuestScreen, To(Fade(State::MainMenu)), At(0), Plain(State::QuestScreen),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"QuestScreenWithPopups", State::QuestScreen, To(Set(State::SequentialPopupRewards)), At(1),
     Plain(State::QuestScreen),
     [](GameStates&) { SequentialPopupManager::singleton()->Enqueue(SequentialPopupManager::Mode::ItemFound); }},
    // Closing the outro completes its quest, which from a menu state enters the tab at once.
    {"QuestOutroDialog", State::QuestOutroDialog, To(Set(State::QuestScreen)), At(PANEL_CLOSE_TICS),
     [](GameStates& m, GameStatesTest& t) {
       m.questExitDialog->QuestData = t.quests->GetQuestById(u"empty_field");
       m.SetState(State::QuestOutroDialog);
     },
     [](GameStates& m) { HideDialog(m.questExitDialog.get()); }},
    {"SoulstoneQuestTransition", State::SoulstoneQuestTransition, To(Quietly(State::QuestScreen)), At(20),
     Plain(State::SoulstoneQuestTransition), NOTHING},
    {"StarstoneQuestTransition", State::StarstoneQuestTransition, To(Quietly(State::QuestScreen)), At(50),
     Plain(State::StarstoneQuestTransition), NOTHING},
    {"QuestStoneFTUETransition", State::QuestStoneFTUETransition,
     To(Quietly(State::QuestScreen), Set(State::CustomQuests)), At(20),
     Plain(State::QuestStoneFTUETransition), NOTHING},
    {"FissureStonePaintTransition", State::FissureStonePaintTransition, To(Quietly(State::WorkstationScreen)),
     At(20), Plain(State::FissureStonePaintTransition), NOTHING},
    {"OuroborosPaintTransition", State::OuroborosPaintTransition, To(Quietly(State::QuestScreen)), At(20),
     Plain(State::OuroborosPaintTransition), NOTHING},
    // No aspiring star difficulty: only the end of the timeline.
    {"StarStonePaintTransition", State::StarStonePaintTransition, To(Quietly(State::QuestScreen)), At(50),
     Plain(State::StarStonePaintTransition), NOTHING},
    {"TriskelionPaintTransition", State::TriskelionPaintTransition, To(Quietly(State::WorkstationScreen)),
     At(20), Plain(State::TriskelionPaintTransition), NOTHING},
    {"TalentMergeTransition", State::TalentMergeTransition, To(Quietly(State::WorkstationScreen)), At(20),
     Plain(State::TalentMergeTransition), NOTHING},
    {"OuroborosMainMenuTransition", State::OuroborosMainMenuTransition, To(Quietly(State::MainMenu)), At(20),
     Plain(State::OuroborosMainMenuTransition), NOTHING},
    // 40 tics of the location screen run inside the tic that enters it, then the intro.
    {"MoonstoneRestartTransition", State::MoonstoneRestartTransition,
     To(Set(State::QuestScreen), Set(State::Intro)), At(40), Plain(State::MoonstoneRestartTransition),
     NOTHING},
    {"WorkstationScreen", State::WorkstationScreen, To(Fade(State::MainMenu)), At(0),
     Plain(State::WorkstationScreen), [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    // The workstation screen is the tab shown, so the completed quest returns to it.
    {"WorkstationOutroDialog", State::WorkstationOutroDialog, To(Set(State::WorkstationScreen)),
     At(PANEL_CLOSE_TICS),
     [](GameStates& m, GameStatesTest& t) {
       m.questExitDialog->QuestData = t.quests->GetQuestById(u"empty_field");
       // The workstation tab has slid in.
       m.SetState(State::WorkstationScreen);
       m.navBar->JumpScreen();
       m.SetState(State::WorkstationOutroDialog);
     },
     [](GameStates& m) { HideDialog(m.questExitDialog.get()); }},
    {"ItemScreen", State::ItemScreen, To(Set(State::QuestScreen)), At(0), Plain(State::ItemScreen),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"CustomQuests", State::CustomQuests, To(Fade(State::MainMenu)), At(0), Plain(State::CustomQuests),
     [](GameStates& m) { m.HandleMainMenuOptionsButtonPressed(nullptr); }},
    {"SequentialPopupRewards", State::SequentialPopupRewards, To(Set(State::QuestScreen)), At(1),
     Chain({State::QuestScreen, State::SequentialPopupRewards}), NOTHING},
    {"ExitApp", State::ExitApp, To(Set(State::QuestScreen)), At(PANEL_CLOSE_TICS),
     Chain({State::QuestScreen, State::ExitApp}),
     [](GameStates& m) { m.exitAppDialog->cancelButton->FireOnPressed(); }},
    {"RestartProgressConfirmation", State::RestartProgressConfirmation, To(Set(State::MainMenu)),
     At(PANEL_CLOSE_TICS), Plain(State::RestartProgressConfirmation),
     [](GameStates& m) { m.restartProgressDialog->cancelButton->FireOnPressed(); }},
    {"LoadingRuneweaves", State::LoadingRuneweaves, To(Set(State::Playing)), At(1),
     Plain(State::LoadingRuneweaves), NOTHING},
    {"Playing", State::Playing, To(Set(State::PlayPaused)), At(0), InPlay(State::Playing),
     [](GameStates& m) { m.Pause(); }},
    // The animations run their durations on frame time: 2.5 s and 1.8 s, which whole tics of
    // single-precision frame time reach on the 75th or 76th and the 54th or 55th frame.
    {"SightstonePlayTransition", State::SightstonePlayTransition, To(Set(State::Playing)), Within(75, 76),
     InPlay(State::SightstonePlayTransition), NOTHING},
    {"SoulstonePlayTransition", State::SoulstonePlayTransition, To(Set(State::Playing)), Within(54, 55),
     InPlay(State::SoulstonePlayTransition), NOTHING},
    {"OuroborosPlayTransition", State::OuroborosPlayTransition, To(Set(State::Playing)), Within(54, 55),
     InPlay(State::OuroborosPlayTransition), NOTHING},
    // The outro's button completes the quest; from play its end fades back to the tab.
    {"PlayingOutroDialog", State::PlayingOutroDialog, To(Fade(State::QuestScreen)), At(0),
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.SetupOutroDialogForQuest(t.quests->GetQuestById(u"outro_field"));
       m.SetState(State::PlayingOutroDialog);
     },
     [](GameStates& m) { m.playChoiceDialog->buttonSingle->FireOnPressed(); }},
    {"HeadDroppingDeath", State::HeadDroppingDeath, To(Fade(State::QuestScreen)), At(175),
     InPlay(State::HeadDroppingDeath), NOTHING},
    {"PlayChoiceDialog", State::PlayChoiceDialog, To(Set(State::Playing)), At(0),
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.ShowPlayChoiceDialog(u"Go on?", u"Yes", engine::KeyCode::Return);
       m.playChoiceDialog->buttonSingle->OnPressed.Subscribe([&m](DialogButton*) { m.DoResumePlay(); });
     },
     [](GameStates& m) { m.playChoiceDialog->buttonSingle->FireOnPressed(); }},
    {"PlayPaused", State::PlayPaused, To(Set(State::Playing)), At(0), Paused(),
     [](GameStates& m) { m.DoResumePlay(); }},
    // The pause dialog's Leave ends the run: a fade back to the tab.
    {"PlayPausedLeave", State::PlayPaused, To(Fade(State::QuestScreen)), At(0), Paused(),
     [](GameStates& m) { m.playChoiceDialog->button1->FireOnPressed(); }},
    {"PlayItemScreen", State::PlayItemScreen, To(Set(State::Playing)), At(0), InPlay(State::PlayItemScreen),
     [](GameStates& m) { m.HandlePlayItemBackPressed(nullptr); }},
    {"PlayXpGained", State::PlayXpGained, To(Set(State::Playing)), At(PANEL_CLOSE_TICS),
     InPlay(State::PlayXpGained), [](GameStates& m) { HideDialog(m.xpGainedDialog.get()); }},
    {"PlayAbilityActivated", State::PlayAbilityActivated, To(Set(State::Playing)), At(12),
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       auto* activation = m.hero->gameObject().AddComponent<TimedActivation>();
       activation->durationTics = 12;
       m.HandleAbilityActivated(nullptr, activation, false);
     },
     NOTHING},
    {"SightstoneCharacterDialog", State::SightstoneCharacterDialog, To(Set(State::Playing)),
     At(PANEL_CLOSE_TICS),
     [](GameStates& m, GameStatesTest& t) {
       InPlay(State::Playing)(m, t);
       m.ShowSightstoneCharacter(m.hero.get());
     },
     [](GameStates& m) { HideDialog(m.sightstoneCharacterDialog.get()); }},
    // No script editor in this scene: it counts as hidden.
    {"PlayZidaRaderEdit", State::PlayZidaRaderEdit, To(Set(State::Playing)), At(6),
     InPlay(State::PlayZidaRaderEdit), CloseEditor},
    {"PlaySettingsScreen", State::PlaySettingsScreen, To(Set(State::Playing)), At(PANEL_CLOSE_TICS),
     InPlay(State::PlaySettingsScreen), [](GameStates& m) { HideDialog(m.settingsScreen.get()); }},
    {"Gate", State::Gate, To(Fade(State::QuestScreen)), At(0), InPlay(State::Gate),
     [](GameStates& m) { m.gateScreen->OnEscape.Raise(nullptr); }},
    {"GateNoKeyDialog", State::GateNoKeyDialog, To(Fade(State::QuestScreen)), At(PANEL_CLOSE_TICS),
     InPlay(State::GateNoKeyDialog), [](GameStates& m) { HideDialog(m.questExitDialog.get()); }},
    {"GateShopScreen", State::GateShopScreen, To(Fade(State::QuestScreen)), At(0),
     ShopFrom(State::QuestScreen, false), [](GameStates& m) { m.HandlePlayItemBackPressed(nullptr); }},
    // Left from play, the shop completes the running quest, which from 55 enters the tab at once.
    {"GateShopScreenFromPlay", State::GateShopScreen, To(Set(State::QuestScreen)), At(0),
     ShopFrom(State::Playing, false), [](GameStates& m) { m.HandlePlayItemBackPressed(nullptr); }},
    {"GateShopScreenWithReward", State::GateShopScreen, To(Set(State::GateShopReward)), At(0),
     ShopFrom(State::QuestScreen, true), [](GameStates& m) { m.HandlePlayItemBackPressed(nullptr); }},
    {"GateShopReward", State::GateShopReward, To(Fade(State::QuestScreen)), At(1),
     [](GameStates& m, GameStatesTest&) {
       m.currentShopScreen = engine::Handle<GateShopScreen>(m.GetMushroomShopScreen());
       m.SetState(State::GateShopReward);
     },
     // The shopkeeper's scene itself is the shop's own test; here it has just ended.
     [](GameStates& m) {
       m.currentShopScreen->ShowReward();
       if (ShopKeeper* keeper = m.currentShopScreen->shopKeeper.get())
         keeper->currentState = ShopKeeper::State::DoneReward;
     }},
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

TEST_F(GameStatesTest, EntryThatShowsItsTabChangesTheStateOnceAndATabChoiceStillEnters) {
  MakeQuests();
  MakeMachineOnMainMenu();
  machine->SetState(State::ItemScreen);
  std::vector<State> entered;
  machine->OnStateChanged.Subscribe([&](State now, State) { entered.push_back(now); });
  machine->SetState(State::SoulstoneQuestTransition);  // shows the location screen
  machine->SetState(State::WorkstationScreen);
  machine->navBar->SetScreen(machine->itemScreen.get());
  EXPECT_EQ(entered, (std::vector<State>{State::SoulstoneQuestTransition, State::WorkstationScreen,
                                         State::ItemScreen}));
}

// The star stone's screen raises the valley once its tree is behind the hero, felled or passed
// by the Sight Stone, and not before.
TEST_F(GameStatesTest, StarstoneTransitionRaisesTheValleyOnceItsTreeIsPassed) {
  const std::string catalogue =
      std::string(FIXTURE_QUESTS.substr(0, FIXTURE_QUESTS.size() - 3)) +
      ",\n{id:virovova_valley,name:tid_location_virovova_valley,level:0,sections:[{}]}"
      ",\n{id:virovova_valley,sequel:virovova_valley,level:1,sections:[{}]}\n]}";
  MakeQuests(catalogue);
  MakeMachineOnMainMenu();
  for (const char16_t* flag : {u"", u"got_treasure_ranting_tree", u"ranting_tree_saw_sightstone"}) {
    quests->SetStarDifficultyForQuest(0, u"virovova_valley");
    if (*flag) ProgressFlags::SetFlag(flag, true);
    machine->SetState(State::StarstoneQuestTransition);
    Tics(60);
    EXPECT_EQ(quests->GetStarDifficultyForQuest(u"virovova_valley"), *flag ? 1 : 0)
        << engine::Utf16ToUtf8(flag);
    if (*flag) ProgressFlags::SetFlag(flag, false);
  }
  EXPECT_TRUE(errors.empty()) << errors.front();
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
  // A script of the game's own folder is waiting to be read (the program imports nothing).
  host->SetProgram({u">x"});
  RWSystemProperties::ResetFileURL();
  importer->LoadRemoteScript(u"Samples/FoeOnHud", RemoteScriptImporter::Cache::Prevent, {});
  machine->isLocationBegin = true;
  machine->StartQuest(Quest(u"empty_field"), false, false);
  EXPECT_EQ(machine->CurrentState(), State::LoadingRuneweaves);
  ASSERT_NE(machine->pendingQuestData, nullptr);
  EXPECT_EQ(machine->level->questData, nullptr);
  Tics(3);
  EXPECT_EQ(machine->CurrentState(), State::LoadingRuneweaves);
  importer->Update();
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
  machine->intro->SetState(IntroScreen::State::Done);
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
