// The rewarded-ad service seam: initialise, load and show one ad unit, each answered later
// through a listener on the main thread. This desktop has no ad service (AbsentAdService).
#pragma once

#include <string>

namespace glyphrun {

enum class AdError { Unknown, NotInitialized, NoFill, Internal, Timeout };
enum class AdCompletionState { Unknown, Skipped, Completed };

class IAdListener {
 public:
  virtual ~IAdListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(AdError error, const std::string& message) = 0;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, AdError error, const std::string& message) = 0;
  virtual void OnAdShowFailure(const std::string& placementId, AdError error, const std::string& message) = 0;
  virtual void OnAdShowStart(const std::string& placementId) = 0;
  virtual void OnAdShowClick(const std::string& placementId) = 0;
  virtual void OnAdShowComplete(const std::string& placementId, AdCompletionState state) = 0;
};

class IAdService {
 public:
  virtual ~IAdService() = default;
  [[nodiscard]] virtual bool isInitialized() const = 0;
  [[nodiscard]] virtual bool isShowing() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode, IAdListener* listener) = 0;
  virtual void Load(const std::string& placementId, IAdListener* listener) = 0;
  virtual void Show(const std::string& placementId, IAdListener* listener) = 0;
};

// No ad network on this desktop: an initialisation is never answered, so nothing loads.
class AbsentAdService : public IAdService {
 public:
  [[nodiscard]] bool isInitialized() const override { return false; }
  [[nodiscard]] bool isShowing() const override { return false; }
  void Initialize(const std::string& gameId, bool testMode, IAdListener* listener) override;
  void Load(const std::string& /*placementId*/, IAdListener* /*listener*/) override {}
  void Show(const std::string& /*placementId*/, IAdListener* /*listener*/) override {}
};

}  // namespace glyphrun
