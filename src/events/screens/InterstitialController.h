// Asks the web service for an announcement at start-up, when the game regains focus after a
// while and on a language change; drops expired and already seen ones and hands the rest to
// whoever listens. Nothing is asked without a configured server.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "events/screens/InterstitialDataModel.h"

namespace glyphrun {

class WebForm;
class WebRequest;

class InterstitialController : public engine::Component, public engine::Singleton<InterstitialController> {
 public:
  static constexpr const char* FILE_NAME = "interstitial.php";
  static constexpr std::string_view SEEN_PREF_PREFIX = "interst_";
  static constexpr double REQUEST_TIMEOUT_SECONDS = 10;
  static constexpr double START_GUARD_SECONDS = 1;

  engine::Event<const InterstitialDataModel&> OnDataUpdated;
  float focusCooldownSeconds = 60;
  double lastForegroundRealtime = 0;

  InterstitialController();
  ~InterstitialController() override;
  InterstitialController(const InterstitialController&) = delete;
  InterstitialController& operator=(const InterstitialController&) = delete;

  [[nodiscard]] static InterstitialController* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Advances the requests in flight.
  void Update() override;

  void FetchInitial();
  void HandleFocusChanged(bool focused);
  [[nodiscard]] static bool HasSeen(std::u16string_view id);
  static void MarkSeen(std::u16string_view id);
  static void ClearSeen(std::u16string_view id);
  [[nodiscard]] static std::string AppendCacheBuster(const std::string& url);
  // The form of one request; the save id only while a slot is active, the language only when
  // known.
  [[nodiscard]] static WebForm BuildForm();
  // The reply of one finished request; offered when current, unseen and listened to.
  void HandleReply(std::u16string_view text);
  [[nodiscard]] size_t RequestsInFlight() const { return requests_.size(); }

 private:
  void Fetch();
  std::vector<std::unique_ptr<WebRequest>> requests_;
  // A start-up fetch held back by the start guard runs once the guard has passed.
  bool pendingInitial_ = false;
};

}  // namespace glyphrun
