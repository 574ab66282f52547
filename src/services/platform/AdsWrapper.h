// Rewarded video ads: one ad kept loaded in the background, shown on request, the outcome
// told to the caller. On this desktop the service is absent, so no ad is ever ready and
// every offer answers false at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "services/platform/IAdService.h"

namespace glyphrun {

class AdsWrapper : public engine::Component, public engine::Singleton<AdsWrapper>, public IAdListener {
 public:
  static inline std::string GAME_ID_ANDROID = "glyphrun-rewarded";
  static inline std::string GAME_ID_IOS = "glyphrun-rewarded-other";
  static inline const std::string UNIT_ID_REWARDED = "Rewarded_Android";
  // The item screen's fast-forward of treasure opening.
  static constexpr int MIN_TREASURES_FOR_FAST_FORWARD = 21;
  static constexpr int TREASURE_COUNT_TO_FAST_FORWARD = 380;
  static constexpr float COOLDOWN_FOR_FAST_FORWARD_WITH_AD = 70.0f;
  static constexpr int PRICE_PER_TREASURE_FAST_FORWARD = 20;

  static inline std::function<void(bool)> _callback;
  static inline bool isInitializing = false;
  static inline bool isLoading = false;
  static inline bool hasLoaded = false;

  [[nodiscard]] static AdsWrapper* singleton() { return instance(); }
  // The service the wrapper talks to; tests put a double in. Null reads as the absent one.
  static void SetService(std::unique_ptr<IAdService> service);
  [[nodiscard]] static IAdService& service();
  // Clears the flags and the waiting callback and puts the absent service back.
  static void ResetStatics();

  [[nodiscard]] static bool IsReady();
  [[nodiscard]] static bool IsShowing();
  // The callback hears true only when the ad was watched to its end.
  static void ShowRewardedAd(std::function<void(bool)> callback);
  static void Init();
  static void LoadRewardedAd();

  void Start() override;

  void OnInitializationComplete() override;
  void OnInitializationFailed(AdError error, const std::string& message) override;
  void OnAdLoaded(const std::string& placementId) override;
  void OnAdFailedToLoad(const std::string& placementId, AdError error, const std::string& message) override;
  void OnAdShowFailure(const std::string& placementId, AdError error, const std::string& message) override;
  void OnAdShowStart(const std::string& /*placementId*/) override {}
  void OnAdShowClick(const std::string& /*placementId*/) override {}
  void OnAdShowComplete(const std::string& placementId, AdCompletionState state) override;

 private:
  // One pass of the background loop, then a wait of 4 s when an ad is ready, else 1 s.
  void LoopStep();
};

}  // namespace glyphrun
