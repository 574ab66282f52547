// The platform's stand-ins: rewarded ads over a scripted ad service (the absent one never
// readies), reminders over a recording notification service, and the display's resolutions.
#include <memory>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PreferenceStore.h"
#include "engine/Screen.h"
#include "engine/ScreenModes.h"
#include "foundation/HeroSettings.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "services/platform/AdsWrapper.h"
#include "services/platform/LocalNotifications.h"
#include "services/platform/NotificationMacros.h"
#include "services/platform/SettingsResolutions.h"
#include "ui/UiFixture.h"

namespace glyphrun::uitest {
namespace {

// An ad service whose answers the test gives; it counts what it was asked.
class ScriptedAdService : public IAdService {
 public:
  bool initialized = false;
  bool showing = false;
  int inits = 0, loads = 0, shows = 0;
  // The listener last handed in, through which a test plays the service's answers. It is null
  // until the wrapper has asked for something, so a frame must run before it is used.
  IAdListener* listener = nullptr;
  [[nodiscard]] bool isInitialized() const override { return initialized; }
  [[nodiscard]] bool isShowing() const override { return showing; }
  void Initialize(const std::string&, bool, IAdListener* l) override {
    ++inits;
    listener = l;
  }
  void Load(const std::string&, IAdListener* l) override {
    ++loads;
    listener = l;
  }
  void Show(const std::string&, IAdListener* l) override {
    ++shows;
    listener = l;
    // Set by Show and not set back by the double itself, so a test that needs it false must clear
    // it.
    showing = true;
  }
};

// Puts a scripted service under the wrapper. Tests drive it from both ends, with offers through
// AdsWrapper and answers through the listener.
class AdsWrapperTest : public UiTest {
 protected:
  ScriptedAdService* service = nullptr;
  AdsWrapper* ads = nullptr;
  void SetUp() override {
    UiTest::SetUp();
    auto s = std::make_unique<ScriptedAdService>();
    // Taken before the move, since the wrapper owns the service afterwards. The pointer is good
    // until another service is set.
    service = s.get();
    AdsWrapper::SetService(std::move(s));
  }
  // Runs sixty frames to the second, so 1.2 s is 72 frames and 2.5 s is 150.
  void Seconds(float s) {
    for (int i = 0; i < static_cast<int>(s * 60); ++i) Frame();
  }
  void StartLoaded() {
    ads = Make<AdsWrapper>("Ads");
    // This frame makes the wrapper initialise the service, which is where the listener comes from.
    Frame();
    service->initialized = true;
    service->listener->OnInitializationComplete();
    // Reports a loaded ad although no load was asked for, so these tests need no quest to be open.
    service->listener->OnAdLoaded(AdsWrapper::UNIT_ID_REWARDED);
    // A failed assertion here leaves this helper alone, and the calling test goes on.
    ASSERT_TRUE(AdsWrapper::IsReady());
  }
};

TEST_F(AdsWrapperTest, WithoutTheServiceNoAdIsReadyAndEveryOfferAnswersFalseAtOnce) {
  AdsWrapper::SetService(nullptr);
  Make<AdsWrapper>("Ads");
  Seconds(3);
  EXPECT_FALSE(AdsWrapper::IsReady());
  std::vector<bool> answers;
  // The answer comes during the call itself, with no frame in between.
  AdsWrapper::ShowRewardedAd([&](bool ok) { answers.push_back(ok); });
  AdsWrapper::ShowRewardedAd(nullptr);  // no callback, no call
  EXPECT_EQ(answers, std::vector<bool>{false});
  EXPECT_TRUE(errors.empty());
}

TEST_F(AdsWrapperTest, NothingLoadsBeforeTheFungusForestAndTheLoopAsksEverySecondThenEveryFour) {
  // Starts without any quest available, which holds back the loading but not the initialisation.
  auto* quests = Make<QuestController>("Quests");
  Make<AdsWrapper>("Ads");
  Frame();
  EXPECT_EQ(service->inits, 1);
  Seconds(2.5f);
  EXPECT_EQ(service->inits, 1) << "one outstanding initialisation is not asked again";
  // The wrapper can ask for the flag as well as hear the callback, so both are set to agree.
  service->initialized = true;
  service->listener->OnInitializationComplete();
  Seconds(3);
  EXPECT_EQ(service->loads, 0) << "the fungus forest is not yet open";
  auto forest = std::make_shared<Data::Quest>();
  forest->id = u"fungus_forest";
  // Opens the gate. The load follows on the loop's next turn, and 1.2 s is long enough to contain
  // one.
  quests->MakeAvailable(forest);
  Seconds(1.2f);
  EXPECT_EQ(service->loads, 1);
  service->listener->OnAdFailedToLoad(AdsWrapper::UNIT_ID_REWARDED, AdError::NoFill, "none");
  Seconds(1.2f);
  EXPECT_EQ(service->loads, 2) << "a failed load is asked again within a second";
  service->listener->OnAdLoaded(AdsWrapper::UNIT_ID_REWARDED);
  EXPECT_TRUE(AdsWrapper::IsReady());
  // 3.5 s is more than three turns of the one-second loop, so a loop that ignored the loaded ad
  // would have raised the count.
  Seconds(3.5f);
  EXPECT_EQ(service->loads, 2) << "a loaded ad is not loaded again";
}

TEST_F(AdsWrapperTest, ASecondShowReplacesTheCallbackAndOnlyAWatchedAdPays) {
  StartLoaded();
  std::vector<std::string> heard;
  AdsWrapper::ShowRewardedAd([&](bool ok) { heard.push_back(ok ? "first true" : "first false"); });
  // The first callback is dropped without an answer, not even false.
  AdsWrapper::ShowRewardedAd([&](bool ok) { heard.push_back(ok ? "second true" : "second false"); });
  service->listener->OnAdShowComplete(AdsWrapper::UNIT_ID_REWARDED, AdCompletionState::Completed);
  EXPECT_EQ(heard, std::vector<std::string>{"second true"});
  // An ad is used up by being shown, so a new load is needed before the next offer.
  EXPECT_FALSE(AdsWrapper::hasLoaded);

  struct Case {
    const char* what;
    AdCompletionState state;
    bool paid;
  };
  for (const Case c : {Case{"skipped", AdCompletionState::Skipped, false},
                       Case{"ended unknown", AdCompletionState::Unknown, false}}) {
    // Marks an ad as loaded by hand, because the turn before has used it up.
    AdsWrapper::hasLoaded = true;
    std::vector<bool> answer;
    AdsWrapper::ShowRewardedAd([&](bool ok) { answer.push_back(ok); });
    service->listener->OnAdShowComplete(AdsWrapper::UNIT_ID_REWARDED, c.state);
    EXPECT_EQ(answer, std::vector<bool>{c.paid}) << c.what;
  }
}

TEST_F(AdsWrapperTest, AShowFailureAnswersFalseAndTheBrokenAdIsNotOfferedAgain) {
  StartLoaded();
  std::vector<bool> answer;
  AdsWrapper::ShowRewardedAd([&](bool ok) { answer.push_back(ok); });
  // A failure is answered like an unwatched ad, but it also leaves one log line with the service's
  // message.
  service->listener->OnAdShowFailure(AdsWrapper::UNIT_ID_REWARDED, AdError::Internal, "broken");
  EXPECT_EQ(answer, std::vector<bool>{false});
  EXPECT_FALSE(AdsWrapper::IsReady());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken"), std::string::npos);
}

// A notification service that shows what it holds: the local one with a displayed list.
class NotificationsTest : public UiTest {
 protected:
  // Points to the manager owned by the component, so tests can read what was scheduled or
  // displayed.
  LocalNotificationManager* manager = nullptr;
  LocalNotifications* notifications = nullptr;
  void Start() {
    notifications = Make<LocalNotifications>("Notifications");
    auto m = std::make_unique<LocalNotificationManager>();
    manager = m.get();
    // Set before the frame so that the component starts with this manager.
    notifications->manager = std::move(m);
    Frame();
  }
};

TEST_F(NotificationsTest, TheRemindersCarryTheirTextsDatesAndRescheduleFlags) {
  // The expected texts below are the English ones, so they must be loaded before anything is
  // scheduled.
  LoadEnglish();
  Start();
  // Kept before the clock moves. The first reminder is due at this time plus one day, the second
  // at this time plus 3 hours plus one day.
  const engine::DateTime start = clock->LocalNow();
  NotificationMacros::FTUE();
  clock->Advance(engine::TimeSpan::FromHours(3));
  NotificationMacros::FTUE();
  // The name is static and ends up in the text of the crypt reminder, so it is set first and put
  // back below.
  HeroSettings::name = u"Marrow";
  NotificationMacros::UndeadCryptIntro(start.AddMinutes(5));
  // Line breaks in title and body come out as spaces.
  NotificationMacros::SeasonalEventStarting(u"Frost\nFair", u"Skates\non", start);
  HeroSettings::name = std::u16string(HeroSettings::DEFAULT_NAME);
  ASSERT_EQ(manager->scheduled.size(), 4u);
  const PendingNotification& first = *manager->scheduled[0];
  EXPECT_EQ(first.deliveryTime, start.AddDays(1)) << "one day on";
  EXPECT_EQ(manager->scheduled[1]->deliveryTime, start.AddHours(3).AddDays(1)) << "a second game, a second one";
  EXPECT_FALSE(first.reschedule);
  EXPECT_EQ(first.notification.title, u"The road is waiting");
  const PendingNotification& crypt = *manager->scheduled[2];
  EXPECT_EQ(crypt.notification.body, u"Marrow, the skull at the crypt gate has a fresh treasure for you.");
  EXPECT_TRUE(crypt.reschedule);
  EXPECT_EQ(manager->scheduled[3]->notification.title, u"Frost Fair");
  EXPECT_EQ(manager->scheduled[3]->notification.body, u"Skates on");
  ASSERT_EQ(infos.size() >= 4, true);
  EXPECT_NE(infos.back().find("notification scheduled: Frost Fair | Skates on"), std::string::npos);
}

TEST_F(NotificationsTest, FocusDismissesWhatIsShownAndNothingIsScheduledBeforeTheServiceIsReady) {
  // Does not use Start, because that runs a frame and the first request has to come before it.
  notifications = Make<LocalNotifications>("Notifications");
  auto m = std::make_unique<LocalNotificationManager>();
  manager = m.get();
  notifications->manager = std::move(m);
  notifications->Schedule(u"early", u"too early", clock->LocalNow(), false);
  EXPECT_TRUE(manager->scheduled.empty());
  EXPECT_EQ(errors.size(), 1u) << "logged and dropped";
  // The first frame makes the service ready.
  Frame();
  // Put there by hand, as if the phone were showing it. Losing focus leaves it alone, and the
  // return of focus removes it.
  manager->displayed.push_back(GameNotification{u"shown", u"on screen"});
  engine::Application::SetFocused(false);
  EXPECT_EQ(manager->displayed.size(), 1u);
  engine::Application::SetFocused(true);
  EXPECT_TRUE(manager->displayed.empty());
}

class ResolutionsTest : public UiTest {
 protected:
  SettingsResolutions* res = nullptr;
  engine::PreferenceStore& store() { return engine::PreferenceStore::Instance(); }
  void SetUp() override {
    UiTest::SetUp();
    res = Make<SettingsResolutions>("Resolutions");
    // 1600x900 is listed at 75 and at 60, which gives the list a repeat to drop. The list is read
    // on demand, so setting it after the component was made is fine.
    engine::Screen::SetResolutions({{1280, 720, 60}, {1600, 900, 75}, {1600, 900, 60}, {1920, 1080, 60}});
  }
};

TEST_F(ResolutionsTest, TheListDropsRepeatsAndTheIndexFollowsTheScreen) {
  EXPECT_EQ(res->GetResolutionStrings(), (std::vector<std::u16string>{u"1280x720", u"1600x900", u"1920x1080"}));
  struct Case {
    int w, h, index;
  };
  // A screen larger than the listed sizes gets the last index, 2, and one smaller than the first
  // size gets -1.
  for (const Case c : {Case{1920, 1080, 2}, Case{2560, 1440, 2}, Case{1600, 900, 1}, Case{1000, 700, -1}}) {
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_EQ(res->GetCurrentIndex(), c.index) << c.w << "x" << c.h;
  }
  (void)engine::Screen::TakeResolutionRequest();
  // The index counts in the list without repeats, where 1 is 1600x900. It picks the first entry of
  // that size, the one at 75.
  res->SetResolutionByIndex(1);
  EXPECT_EQ(engine::Screen::TakeResolutionRequest(), (engine::Resolution{1600, 900, 75})) << "its first refresh rate";
  // An index below zero is logged and leaves no request behind.
  res->SetResolutionByIndex(-2);
  EXPECT_EQ(errors, std::vector<std::string>{"Failed to set resolution to index -2"});
  EXPECT_FALSE(engine::Screen::TakeResolutionRequest());
  // With no resolutions at all the list is empty and the index is -1, without a failure.
  engine::Screen::SetResolutions({});
  EXPECT_TRUE(res->GetResolutionStrings().empty());
  EXPECT_EQ(res->GetCurrentIndex(), -1);
}

TEST_F(ResolutionsTest, SavingAndLoadingKeepTheChoiceOrStartMaximalWithVerticalSyncOn) {
  EXPECT_FALSE(engine::ScreenModes::screenSaverEnabled()) << "the screen never sleeps while the game runs";
  // Nothing is saved yet, so this shows the starting values.
  res->Load();
  EXPECT_TRUE(res->isMaxRes) << "a fresh installation is maximal";
  EXPECT_TRUE(engine::Screen::fullScreen());
  EXPECT_EQ(engine::ScreenModes::vSyncCount(), 1) << "no saved count: on";
  engine::ScreenModes::SetVSyncCount(0);
  // Planted so that the save has something to remove.
  store().SetInt(SettingsResolutions::KEY_SAVED, 1);
  res->Save();
  EXPECT_FALSE(store().HasKey(SettingsResolutions::KEY_SAVED)) << "maximal mode saves no size";
  // Vertical sync is saved in maximal mode too. The fallback of -1 tells a saved 0 from a missing
  // entry.
  EXPECT_EQ(store().GetInt(SettingsResolutions::KEY_VSYNC, -1), 0);

  engine::Screen::SetFullScreen(false);
  res->SetResolutionByIndex(0);
  // Choosing a resolution leaves a request, so the test plays the display and sets the size that
  // the save then reads.
  engine::Screen::SetSize(1280, 720);
  res->Save();
  EXPECT_EQ(store().GetInt(SettingsResolutions::KEY_WIDTH, 0), 1280);
  EXPECT_EQ(store().GetInt(SettingsResolutions::KEY_FULL_SCREEN, -1), 0);
  (void)engine::Screen::TakeResolutionRequest();
  // The display no longer lists the size: it is applied as saved.
  store().SetInt(SettingsResolutions::KEY_WIDTH, 1366);
  store().SetInt(SettingsResolutions::KEY_HEIGHT, 768);
  res->Load();
  // The size matches no listed entry, so it is requested with a refresh rate of 0.
  EXPECT_EQ(engine::Screen::TakeResolutionRequest(), (engine::Resolution{1366, 768, 0}));
  EXPECT_FALSE(res->isMaxRes);
}

TEST_F(ResolutionsTest, TheDeveloperChordsForgetTheSizeAndSwitchVerticalSync) {
  // Both entries are planted so that the check can tell which one the chord removes.
  store().SetInt(SettingsResolutions::KEY_SAVED, 1);
  store().SetInt(SettingsResolutions::KEY_VSYNC, 1);
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::LeftShift, true);
  engine::Input::KeyEvent(engine::KeyCode::D, true);
  Frame();
  EXPECT_TRUE(store().HasKey(SettingsResolutions::KEY_SAVED)) << "one Shift is not enough";
  engine::Input::BeginFrame();
  // D is let go and pressed again so that the second try has a fresh press. The left Shift is
  // still held from before.
  engine::Input::KeyEvent(engine::KeyCode::D, false);
  engine::Input::KeyEvent(engine::KeyCode::RightShift, true);
  engine::Input::KeyEvent(engine::KeyCode::D, true);
  Frame();
  EXPECT_FALSE(store().HasKey(SettingsResolutions::KEY_SAVED));
  // The chord forgets the size but keeps the saved vertical sync.
  EXPECT_TRUE(store().HasKey(SettingsResolutions::KEY_VSYNC));
  // Lets go of both Shifts so that the next chord starts from no held keys.
  engine::Input::ReleaseAll();
  engine::Input::BeginFrame();
  engine::Input::KeyEvent(engine::KeyCode::V, true);
  engine::Input::KeyEvent(engine::KeyCode::Alpha0, true);
  Frame();
  EXPECT_EQ(engine::ScreenModes::vSyncCount(), 0);
  // The input state is shared, and held keys would reach the next test.
  engine::Input::ReleaseAll();
}

}  // namespace
}  // namespace glyphrun::uitest
