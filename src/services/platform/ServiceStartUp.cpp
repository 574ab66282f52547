// The platform services' start-up steps; each step that the platform would answer later
// waits for its callback.
#include "services/platform/ServiceStartUp.h"

#include <atomic>

#include "actors/Enemy.h"
#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Utils.h"
#include "services/platform/ABTesting.h"
#include "services/platform/AnalyticsMacros.h"

namespace glyphrun {

// ---- Mobile services.

void MobileServicesInitializer::Awake() {
  // A copy for this component: Start and the remote configuration step work on the services found
  // here, even if the static pointer is changed later.
  services_ = services;
  if (!services_) return;
  services_->OnTokenReceived.Subscribe(this, [](const std::string&) {
    // The token itself stays out of the log.
    Utils::Log("MobileServicesInitializer: received a registration token.");
  });
  services_->OnMessageReceived.Subscribe(
      this, [](const std::string& from) { Utils::Log("Received a new message from: " + from); });
}

void MobileServicesInitializer::Start() {
  if (!services_) {
    Utils::Log("MobileServicesInitializer: no mobile services on this desktop; analytics stay on this machine.");
    return;
  }
  // The answer may come later and from another thread; the captured pointer keeps the services
  // alive until the callback has used them.
  std::shared_ptr<IMobileServices> keep = services_;
  services_->CheckAndFixDependencies([this, keep](int status) {
    // Comes before the status check on purpose of order: with a status other than 0 collection is
    // still switched on, and just the remote configuration is skipped.
    keep->SetAnalyticsCollectionEnabled(true);
    if (status != 0) {
      Utils::LogError("MobileServicesInitializer: the mobile services' dependencies are unresolved: " +
                      std::to_string(status));
      return;
    }
    hasApplicationHandle = true;
    InitializeRemoteConfig();
  });
}

void MobileServicesInitializer::InitializeRemoteConfig() {
  std::shared_ptr<IRemoteConfig> config = services_->RemoteConfig();
  // Without a remote configuration the initialized flag stays false and the event is not raised,
  // so a listener must not depend on it coming.
  if (!config) return;
  ABTesting::instance = config;
  // The steps are nested because each may finish later: the fetch is asked for once the defaults
  // are in place, and the values are read once the fetch has called back.
  config->SetDefaults(ABTesting::GetDefaults(), [this, config] {
    config->FetchAndActivate([this] {
      // Set before the event is raised, so a listener that looks at the flag finds it true.
      remoteConfigInitialized = true;
      Utils::Log("InitializeRemoteConfig completed.");
      Utils::Log("InitializeRemoteConfig RedVsBlue: " + ABTesting::RedVsBlue());
      Utils::Log(std::string("InitializeRemoteConfig FissureInfoDialog: ") +
                 (ABTesting::FissureInfoDialog() ? "True" : "False"));
      if (OnRemoteConfigInitialized.Count() > 0) OnRemoteConfigInitialized.Raise();
    });
  });
}

// ---- Social SDK.

void SocialSdkInitializer::Start() {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  const int n = prefs.GetInt(SESSIONS_KEY, 0);
  // With no language chosen yet, each start is counted and goes on. Once one is chosen, only
  // stored counts 1 to 7 pass: a count of 7 starts the SDK and stores 8, and the next start
  // returns here, leaving the 8 in place.
  if (!AdditionalSettings::selectedLanguage().empty() && (n < 1 || n > 7)) return;
  prefs.SetInt(SESSIONS_KEY, n + 1);
  if (sdk) {
    sdk->Start();
  } else {
    Utils::Log("SocialSdkInitializer: no social SDK on this desktop.");
  }
}

// ---- Online services.

void OnlineServicesInitializer::Start() {
  // Subscribed even when there is no core; HandleFocus ignores focus changes until the core has
  // reported ready.
  engine::Application::focusChanged().Subscribe(this, [this](bool focused) { HandleFocus(focused); });
  if (!initializeCore) {
    Utils::Log("OnlineServicesInitializer: no online services core on this desktop.");
    return;
  }
  try {
    initializeCore([this, alive = lifetime()] {
      // The core may call back after this component is gone, so the captured lifetime record is
      // checked before a member is touched.
      if (!alive->alive) return;
      coreReady_ = true;
      Initialize();
    });
  } catch (const std::exception& e) {
    Utils::LogError(std::string("OnlineServicesInitializer: ") + e.what());
  }
}

void OnlineServicesInitializer::OnDestroy() {}

void OnlineServicesInitializer::Initialize() {
  for (VLRPGService* service : gameObject().GetComponents<VLRPGService>()) {
    // Services that are already up are passed over, which makes the pass repeatable: a later one
    // retries those that are not initialized yet.
    if (service && !service->IsInitialized()) service->Initialize();
  }
  lastTimeInitialized = static_cast<float>(engine::Clock::Get().RealtimeSinceStartup());
}

void OnlineServicesInitializer::HandleFocus(bool focused) {
  if (!focused || !coreReady_) return;
  // Returning to the game retries the services, but not within 10 seconds of the last pass: after
  // a pass at 100 s, focus at 108 s does nothing and focus at 111 s starts another.
  if (engine::Clock::Get().RealtimeSinceStartup() - lastTimeInitialized > 10) Initialize();
}

// ---- The engine's analytics.

void DisableEngineAnalytics::Awake() {
  // The engine layer has no analytics, performance reporting or user tracking of its own.
  Utils::Log("DisableEngineAnalytics: the engine collects nothing on this desktop.");
}

// ---- Gameplay.

void GameplayEventAnalytics::Awake() {
  subscribed_ = true;
  // The handler has to name its own subscription to remove it, yet that value exists only after
  // Subscribe returns. The shared holder is captured first and filled afterwards.
  auto subscription = std::make_shared<engine::Subscription>();
  *subscription = Enemy::OnEnemyEngaged.Subscribe(this, [this, subscription](Enemy*) {
    if (!subscribed_) return;
    // Cleared before the report and the removal, so a further engagement that reaches the handler
    // is not reported again.
    subscribed_ = false;
    AnalyticsMacros::FirstEnemyEngaged();
    Enemy::OnEnemyEngaged.Unsubscribe(*subscription);
  });
}

void GameplayEventAnalytics::OnDestroy() { subscribed_ = false; }

}  // namespace glyphrun
