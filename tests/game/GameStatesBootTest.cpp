// Start-up: the instantiator's essential and late objects over the frames, the stored
// previous version, the pending loads that fades wait for, and the first states.
#include <string>

#include "GameStatesFixture.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "foundation/AdditionalSettings.h"
#include "persistence/screens/LanguageSelectionScreen.h"

namespace glyphrun::testing_states {
namespace {

// Plays start-up in small steps: objects are instantiated over several frames, the stored version
// is updated, and pending loads hold back a fade. The boot tests go through BootStates, which
// installs a state trace, makes the machine and then runs world frames, so even the first state is
// recorded. Much of the state involved is static, such as the loading-complete flag and the
// selected language, so a test sets what it depends on before it makes the machine or the
// instantiator.
TEST_F(GameStatesTest, InstantiatorMakesLateObjectsEverySecondFrameThenCompletes) {
  WriteAsset("Late/A", "{type:AsciiParticleLayer,name:LateA}");
  WriteAsset("Late/B", "{type:AsciiParticleLayer,name:LateB}");
  WriteAsset("Late/C", "{type:AsciiParticleLayer,name:LateC}");
  WriteAsset("Early/E", "{type:AsciiParticleLayer,name:Essential}");
  WriteAsset("Game/TestInstantiator",
             "{type:MainInstantiator,essentialTemplates:[Early/E],lateLoadTemplates:[Late/A,Late/B,Late/C]}");
  // The flag is static, so it is lowered first to make the later change to true visible.
  MainInstantiator::isLoadingComplete = false;
  engine::GameObject* object = engine::Templates::Instantiate("Game/TestInstantiator");
  ASSERT_NE(object, nullptr);
  auto* instantiator = object->GetComponent<MainInstantiator>();
  instantiator->Start();
  // Essential objects exist as soon as Start returns, before any Step.
  EXPECT_NE(engine::World::Get().FindObject("Essential"), nullptr);

  auto made = [] {
    std::string names;
    // Index 4 is the letter after "Late", so "A--" means that only LateA exists yet.
    for (const char* n : {"LateA", "LateB", "LateC"}) names += engine::World::Get().FindObject(n) ? n[4] : '-';
    return names;
  };
  // Odd frames do nothing; the acting frames make nothing, A, B, C, nothing, then complete.
  const char* expected[] = {"---", "---", "---", "A--", "A--", "AB-", "AB-", "ABC", "ABC", "ABC", "ABC"};
  // Eleven steps are compared here and the twelfth completes. Steps 4, 6 and 8 make A, B and C,
  // while steps 2 and 10 act without making anything.
  for (const char* names : expected) {
    instantiator->Step();
    EXPECT_EQ(made(), names);
    EXPECT_FALSE(MainInstantiator::isLoadingComplete);
  }
  instantiator->Step();
  EXPECT_TRUE(MainInstantiator::isLoadingComplete);
  // The instantiator's own object goes away once its work is done.
  EXPECT_FALSE(object->alive());
}

struct VersionCase {
  const char16_t* stored;  // null: nothing stored
  const char16_t* after;
};

class StoredVersionTest : public GameStatesTest, public ::testing::WithParamInterface<VersionCase> {};

// An equal or newer stored version such as 4.40.1 stays. An older, empty, absent or unreadable one
// such as "four" becomes 4.33.0.
TEST_P(StoredVersionTest, OnlyAnOlderStoredVersionIsReplaced) {
  engine::PreferenceStore& store = engine::PreferenceStore::Instance();
  if (GetParam().stored) store.SetString(GameStates::PREV_APP_VERSION_KEY, GetParam().stored);
  MakeMachine();
  machine->UpdateAppLastRunVersion();
  // The fallback "?" matches no expected value, so a version that was never stored fails the
  // check.
  EXPECT_EQ(store.GetString(GameStates::PREV_APP_VERSION_KEY, u"?"), GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Versions, StoredVersionTest,
                         ::testing::Values(VersionCase{u"4.40.1", u"4.40.1"}, VersionCase{u"4.33.0", u"4.33.0"},
                                           VersionCase{u"", u"4.33.0"}, VersionCase{nullptr, u"4.33.0"},
                                           VersionCase{u"4.2.0", u"4.33.0"}, VersionCase{u"four", u"4.33.0"}));

TEST_F(GameStatesTest, LoadsOlderThanTheTimeOutAreDroppedWithAWarning) {
  // The fake clock lets ten seconds pass without waiting, and the loads' ages follow it exactly.
  engine::FakeClock& clock = engine::Clock::UseFake();
  LoadingAccountant& first = LoadingAccountant::Add("Slow/First");
  // Nine seconds are still within the limit; the tenth drops the first load, while the second,
  // added at that moment, keeps the accountant busy.
  clock.Advance(engine::TimeSpan::FromSeconds(9));
  EXPECT_TRUE(LoadingAccountant::IsBusy());
  clock.Advance(engine::TimeSpan::FromSeconds(1));
  LoadingAccountant& second = LoadingAccountant::Add("Slow/Second");
  EXPECT_TRUE(LoadingAccountant::IsBusy());
  // The first entry is read after another Add and after its time-out, so entries have to keep
  // their address and outlive their completion.
  EXPECT_TRUE(first.isComplete);
  EXPECT_FALSE(second.isComplete);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("[Loading Accountant] Timeout when loading Slow/First"), std::string::npos);
  // The first load finishing late leaves the second alone.
  first.MarkComplete();
  EXPECT_TRUE(LoadingAccountant::IsBusy());
  second.MarkComplete();
  EXPECT_FALSE(LoadingAccountant::IsBusy());
}

TEST_F(GameStatesTest, PendingLoadHoldsTheFadeAtBlank) {
  MakeMachineOnMainMenu();
  LoadingAccountant& load = LoadingAccountant::Add("Slow/Asset");
  machine->TransitionToState(State::QuestScreen);
  // The state changes only once the fade may pass its blank point, so after 40 tics the old state
  // is still current.
  Tics(40);
  EXPECT_EQ(machine->CurrentState(), State::MainMenu);
  load.MarkComplete();
  FinishFade();
  EXPECT_EQ(machine->CurrentState(), State::QuestScreen);
}

// The states the first frames pass through, as --trace-states prints them.
std::vector<State> BootStates(GameStatesTest& t, int frames) {
  std::vector<State> states;
  GameStates::stateTrace = [&states](State now, State, bool) { states.push_back(now); };
  t.MakeMachine();
  for (int i = 0; i < frames; ++i) engine::World::Get().Frame(1.0f / 60);
  // The trace refers to the local list, so it has to be removed before this function returns.
  GameStates::stateTrace = nullptr;
  return states;
}

TEST_F(GameStatesTest, FirstStartChoosesTheLanguageBeforeTheLogo) {
  const std::vector<State> states = BootStates(*this, 20);
  EXPECT_EQ(states, std::vector<State>{State::LanguageSelectionScreen});
  LanguageSelectionScreen& languages = *machine->languageSelectionScreen;
  // Choosing a language takes two steps, the language's button and then the confirmation; the
  // first button is English.
  languages.HandleButtonPressed(languages.buttons.at(0).get());
  languages.HandleConfirmationPressed(nullptr);
  EXPECT_EQ(AdditionalSettings::selectedLanguage(), u"EN");
  // The pop-up falls out of sight first.
  for (int i = 0; i < 30 && machine->CurrentState() != State::Logo; ++i) Tics(1);
  EXPECT_EQ(machine->CurrentState(), State::Logo);
}

TEST_F(GameStatesTest, LaterStartPassesLogoAndStorageLoadingToTheMainMenu) {
  // With a language already stored, the selection screen is skipped.
  AdditionalSettings::SetSelectedLanguage(u"EN");
  // The logo runs about 7 seconds.
  const std::vector<State> states = BootStates(*this, 480);
  // 480 frames of 1/60 second make 8 seconds, enough for the logo and the storage loading after
  // it.
  EXPECT_EQ(states, (std::vector<State>{State::Logo, State::StorageLoading, State::MainMenu}));
}

TEST_F(GameStatesTest, LogoWaitsForTheLateObjects) {
  AdditionalSettings::SetSelectedLanguage(u"EN");
  MainInstantiator::isLoadingComplete = false;
  // The same number of frames reaches the main menu when loading is complete, so only the flag can
  // be holding the logo.
  BootStates(*this, 480);
  EXPECT_EQ(machine->CurrentState(), State::Logo);
  MainInstantiator::isLoadingComplete = true;
  // The logo's time has already run out, so one tic after the flag rises is enough.
  Tics(1);
  EXPECT_EQ(machine->CurrentState(), State::StorageLoading);
}

}  // namespace
}  // namespace glyphrun::testing_states
