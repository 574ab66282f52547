// The start-up components of the platform services: the mobile services (analytics
// collection, remote configuration, push messages), the social SDK (first starts only), the
// online services' pass over the game's service components, and the engine's own analytics
// switched off; and the one gameplay listener for analytics. On this desktop the platform's
// services are absent: each component says so in one log line and the game waits for none.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace glyphrun {

class IRemoteConfig;

// The phone platform's services, as the start-up uses them.
class IMobileServices {
 public:
  virtual ~IMobileServices() = default;
  // Calls back (maybe from a worker) with the dependency status; 0 is "available".
  virtual void CheckAndFixDependencies(std::function<void(int status)> done) = 0;
  virtual void SetAnalyticsCollectionEnabled(bool on) = 0;
  [[nodiscard]] virtual std::shared_ptr<IRemoteConfig> RemoteConfig() = 0;
  engine::Event<const std::string&> OnTokenReceived;
  engine::Event<const std::string&> OnMessageReceived;
};

class MobileServicesInitializer : public engine::Component {
 public:
  // None on this desktop.
  static inline std::shared_ptr<IMobileServices> services;
  static inline engine::Event<> OnRemoteConfigInitialized;

  void Awake() override;
  void Start() override;
  bool remoteConfigInitialized = false;
  bool hasApplicationHandle = false;

 private:
  void InitializeRemoteConfig();
  std::shared_ptr<IMobileServices> services_;
};

// The social platform's SDK.
class ISocialSdk {
 public:
  virtual ~ISocialSdk() = default;
  virtual void Start() = 0;
};

class SocialSdkInitializer : public engine::Component {
 public:
  static constexpr const char* SESSIONS_KEY = "sessions_counted";
  static inline std::shared_ptr<ISocialSdk> sdk;
  void Start() override;
};

// The base of the game's online service components.
class VLRPGService : public engine::Component {
 public:
  [[nodiscard]] virtual bool IsInitialized() = 0;
  virtual void Initialize() = 0;
};

class OnlineServicesInitializer : public engine::Component {
 public:
  // Starts the engine's online services core and calls back when it is up; none here.
  static inline std::function<void(std::function<void()> ready)> initializeCore;

  void Start() override;
  void OnDestroy() override;
  // One pass over the service components of this object, in component order.
  void Initialize();
  void HandleFocus(bool focused);
  float lastTimeInitialized = 0;

 private:
  bool coreReady_ = false;
};

class DisableEngineAnalytics : public engine::Component {
 public:
  void Awake() override;
};

// Sends "first_enemy_engaged" when the first foe engages, once per component.
class GameplayEventAnalytics : public engine::Component {
 public:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool subscribed_ = false;
};

}  // namespace glyphrun
