// Analytics: the events and their parameters, the once-a-day rule keyed by the date, the
// parameter list's rules, the remote flags with and without the service, and the platform
// start-up components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/PreferenceStore.h"
#include "foundation/AdditionalSettings.h"
#include "services/ServicesFixture.h"
#include "services/platform/ABTesting.h"
#include "services/platform/AnalyticsMacros.h"
#include "services/platform/AnalyticsWrapper.h"
#include "services/platform/ServiceStartUp.h"

namespace glyphrun::uitest {
namespace {

// Reads events back as text and sets the local date on which the once-a-day rule depends.
class AnalyticsTest : public ServicesTest {
 protected:
  // The events sent since the last call, as "NAME k=v ...".
  std::vector<std::string> Sent() {
    std::vector<std::string> lines;
    RecordingAnalyticsService* sink = AnalyticsWrapper::Recording();
    // Without a recording service the answer is an empty list, the same as when nothing was sent.
    if (!sink) return lines;
    for (const AnalyticsEvent& e : sink->events) lines.push_back(e.ToString());
    // Emptied after reading, so the next call returns later events alone.
    sink->events.clear();
    return lines;
  }
  void At(int year, int month, int day, int hour = 12) {
    clock->SetLocalNow(engine::DateTime::FromParts(year, month, day, hour, 0, 0, 0, engine::DateTimeKind::Local));
  }
};

TEST_F(AnalyticsTest, AQuestStartIsSentOnceADayByItsDateNotItsDayOfTheMonth) {
  At(2024, 3, 5);
  // A second argument of 0 adds no suffix and 3 adds "_3". The two names are marked apart, so both
  // go out, while the third call repeats the first name and is dropped.
  AnalyticsMacros::QuestStarted(u"rocky_plateau", 0);
  AnalyticsMacros::QuestStarted(u"rocky_plateau", 3);
  AnalyticsMacros::QuestStarted(u"rocky_plateau", 0);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"start_rocky_plateau", "start_rocky_plateau_3"}));
  // Hour 0 is twelve hours after the first start, so a full day need not pass, just a change of
  // date.
  At(2024, 3, 6, 0);
  AnalyticsMacros::QuestStarted(u"rocky_plateau", 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"start_rocky_plateau"}) << "after midnight";
  // Day 6 was already used in March. A mark holding the day number alone would wrongly block this
  // event.
  At(2024, 4, 6);
  AnalyticsMacros::QuestStarted(u"rocky_plateau", 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{"start_rocky_plateau"}) << "the same day of the next month";
}

TEST_F(AnalyticsTest, EventsCarryTheirParametersInOrder) {
  // With two save files the language screen sends nothing, while choosing a language sends its
  // event and carries the count.
  AnalyticsMacros::saveFileCount = [] { return 2; };
  AnalyticsMacros::LanguageScreenSeen();
  EXPECT_TRUE(Sent().empty()) << "slots exist";
  AnalyticsMacros::LanguageSelected(u"DE");
  // Without the callback the count reads as 0, so the same call now sends its event.
  AnalyticsMacros::saveFileCount = nullptr;
  AnalyticsMacros::LanguageScreenSeen();
  // The 2 goes into the event's name and 10, 20 and 30 become its parameters. The second call is
  // dropped by the once-a-day rule.
  AnalyticsMacros::QuestCompleted(u"mine", 2, 10, 20, 30);
  AnalyticsMacros::QuestCompleted(u"mine", 2, 10, 20, 30);
  AnalyticsMacros::playerLevel = [] { return 12; };
  AnalyticsMacros::ReferralKeyRedeemed();
  EXPECT_EQ(Sent(), (std::vector<std::string>{"v3_language language=DE game_version=43300 save_file_count=2",
                                              "language_seen game_version=43300 save_file_count=0",
                                              "compl_mine_2 time=10 simpPower=20 quasiNormTime=30",
                                              "referral_key_redeemed char_level=12 total_loc_stars=0 skull_game_count=0"}));
}

TEST_F(AnalyticsTest, AnEventWithoutParametersLeavesAPendingListForTheNext) {
  AnalyticsWrapper::AddEventParam("a", 1);
  // This event has no parameters and does not touch the list, so "a" is still waiting when "b"
  // joins it. Event "x" takes both and empties the list, which leaves "y" bare.
  AnalyticsMacros::LogoInit();
  AnalyticsWrapper::AddEventParam("b", std::string("two"));
  AnalyticsWrapper::CustomEvent("x");
  AnalyticsWrapper::CustomEvent("y");
  EXPECT_EQ(Sent(), (std::vector<std::string>{"logo_init", "x a=1 b=two", "y"}));
  EXPECT_TRUE(AnalyticsWrapper::params.empty());
}

// A service whose every event fails.
class ThrowingService : public IAnalyticsService {
 public:
  void LogEvent(const AnalyticsEvent&) override { throw std::runtime_error("offline"); }
};

TEST_F(AnalyticsTest, OnlyTheQuestCompletionCatchesAFailedSendAndBothStayMarked) {
  // This service stays in place for the whole test, so an attempt to send shows itself by an
  // exception.
  AnalyticsWrapper::SetService(std::make_shared<ThrowingService>());
  AnalyticsMacros::QuestCompleted(u"mine", 0, 0, 0, 0);
  // The completion turns the exception into a log line that ends with the exception's own text.
  EXPECT_EQ(errors, std::vector<std::string>{"Failed to send analytics for quest completed. offline"});
  EXPECT_TRUE(AnalyticsMacros::HasSubmitted("compl_mine"));
  // Here the exception reaches the caller, but the mark is set all the same. The call below stays
  // quiet because it no longer gets as far as the service.
  EXPECT_THROW(AnalyticsMacros::BrewPotion(), std::runtime_error);
  EXPECT_TRUE(AnalyticsMacros::HasSubmitted("brew_potion"));
  EXPECT_NO_THROW(AnalyticsMacros::BrewPotion()) << "marked: not sent again today";
}

TEST_F(AnalyticsTest, TheFlagsAnswerTheirFallBacksWithoutTheServiceAndTheDefaultsWithIt) {
  EXPECT_EQ(ABTesting::RedVsBlue(), "red");
  EXPECT_TRUE(ABTesting::RefreshAllDailyQuests());
  EXPECT_TRUE(ABTesting::ShowCreditsAfterFinalBoss());
  EXPECT_TRUE(ABTesting::AddLocationCompletionDailyQuests());
  EXPECT_TRUE(ABTesting::FissureInfoDialog());
  // Defaults go in first, then a published value, and the fetch activates it before the flags get
  // to see the configuration.
  auto config = std::make_shared<InMemoryRemoteConfig>();
  config->SetDefaults(ABTesting::GetDefaults(), nullptr);
  config->published[ABTesting::CONFIG_FISSURE_INFO_DIALOG] = "false";
  config->FetchAndActivate(nullptr);
  ABTesting::instance = config;
  EXPECT_EQ(ABTesting::RedVsBlue(), "red");
  // Three flags change from true to false: their built-in answers without a service differ from
  // the defaults given to it.
  EXPECT_FALSE(ABTesting::RefreshAllDailyQuests());
  EXPECT_FALSE(ABTesting::ShowCreditsAfterFinalBoss());
  EXPECT_FALSE(ABTesting::AddLocationCompletionDailyQuests());
  EXPECT_TRUE(ABTesting::FissureInfoDialog()) << "whatever the service holds";
  // The defaults are an ordered list of pairs, and this key comes first.
  EXPECT_EQ(ABTesting::GetDefaults().front().first, "config_red_vs_blue");
}

// The phone's services, answering the dependency check with a status.
class MobileDouble : public IMobileServices {
 public:
  explicit MobileDouble(int status) : status_(status) {}
  // Answers inside the call, so one frame is enough for the whole start-up.
  void CheckAndFixDependencies(std::function<void(int)> done) override { done(status_); }
  void SetAnalyticsCollectionEnabled(bool on) override { collecting = on; }
  std::shared_ptr<IRemoteConfig> RemoteConfig() override { return config; }
  bool collecting = false;
  std::shared_ptr<InMemoryRemoteConfig> config = std::make_shared<InMemoryRemoteConfig>();

 private:
  int status_;
};

TEST_F(AnalyticsTest, TheMobileStartUpHandsTheDefaultsOnAndSaysItsDependenciesAreUnresolved) {
  Make<MobileServicesInitializer>("Absent");
  Frame();
  EXPECT_TRUE(errors.empty()) << "absent: one line, no error";
  EXPECT_FALSE(ABTesting::instance);

  auto good = std::make_shared<MobileDouble>(0);
  // Status 0 stands for resolved dependencies. The services are static and have to be in place
  // before the component's first frame.
  MobileServicesInitializer::services = good;
  int raised = 0;
  MobileServicesInitializer::OnRemoteConfigInitialized.Subscribe([&raised] { ++raised; });
  auto* starter = Make<MobileServicesInitializer>("Good");
  Frame();
  EXPECT_TRUE(starter->remoteConfigInitialized);
  EXPECT_TRUE(good->collecting);
  EXPECT_EQ(good->config->defaults.size(), 5u);
  EXPECT_EQ(raised, 1);
  // False shows that the configuration was installed with its defaults, since the answer without
  // one is true.
  EXPECT_FALSE(ABTesting::RefreshAllDailyQuests());

  // Removes the configuration of the good start before the failing one is tried.
  ABTesting::instance.reset();
  // With a status other than 0 collection is still switched on, but no defaults are handed over
  // and the status ends up in the log.
  auto bad = std::make_shared<MobileDouble>(2);
  MobileServicesInitializer::services = bad;
  Make<MobileServicesInitializer>("Bad");
  Frame();
  EXPECT_TRUE(bad->collecting);
  EXPECT_TRUE(bad->config->defaults.empty());
  EXPECT_EQ(errors, std::vector<std::string>{"MobileServicesInitializer: the mobile services' dependencies are unresolved: 2"});
  MobileServicesInitializer::services.reset();
  // The subscriber holds a reference to a local variable and must be gone before the test returns.
  MobileServicesInitializer::OnRemoteConfigInitialized.Clear();
}

TEST_F(AnalyticsTest, TheSocialSdkCountsTheFirstEightStartsOnly) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  // Pairs of the stored count before and after a start: 1 becomes 2, 7 becomes 8, and both 0 and 8
  // stay as they are.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 2}, {7, 8}, {8, 8}};
  AdditionalSettings::SetSelectedLanguage(u"EN");
  for (const auto& [before, after] : cases) {
    prefs.SetInt(SocialSdkInitializer::SESSIONS_KEY, before);
    // Components from earlier turns stay in the scene. They do not count again, or 7 would end
    // above 8.
    Make<SocialSdkInitializer>("Sdk");
    Frame();
    EXPECT_EQ(prefs.GetInt(SocialSdkInitializer::SESSIONS_KEY), after) << before;
  }
}

// A service component that counts its passes.
class CountingService : public VLRPGService {
 public:
  // Stays uninitialised on purpose, so a later pass still finds work to do here.
  bool IsInitialized() override { return false; }
  void Initialize() override { ++passes; }
  int passes = 0;
};

TEST_F(AnalyticsTest, AFocusGainRunsAnotherPassOnlyTenSecondsAfterTheLast) {
  // Reports ready at once, so the first pass is over within one frame.
  OnlineServicesInitializer::initializeCore = [](std::function<void()> ready) { ready(); };
  engine::GameObject* object = engine::World::Get().CreateGameObject("Online");
  auto* service = object->AddComponent<CountingService>();
  object->AddComponent<OnlineServicesInitializer>();
  Frame();
  EXPECT_EQ(service->passes, 1);
  clock->SetRealtime(clock->RealtimeSinceStartup() + 5);
  // Focus is dropped first so that the next line is a real gain.
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(true);
  EXPECT_EQ(service->passes, 1) << "5 s: nothing";
  // Now 11 s since the pass. The refused try at 5 s did not restart the wait, or these 6 s would
  // be too few.
  clock->SetRealtime(clock->RealtimeSinceStartup() + 6);
  engine::Application::SetFocused(false);
  engine::Application::SetFocused(true);
  EXPECT_EQ(service->passes, 2) << "11 s: a pass";
  // The hook is static and would otherwise carry over to later tests.
  OnlineServicesInitializer::initializeCore = nullptr;
}

}  // namespace
}  // namespace glyphrun::uitest
