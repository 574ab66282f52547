// The ad loop, the show contract and the listener's answers.
#include "services/platform/AdsWrapper.h"

#include "engine/Tasks.h"
#include "foundation/Utils.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

namespace {

// Keeps one rewarded ad loaded and hands the outcome of showing it to a waiting callback. Start
// begins a loop that re-arms itself: each pass asks the service to initialise until it reports
// that it is, then asks for a load. The listener methods bring the answers back and flip the
// static flags the next pass reads. ShowRewardedAd parks the caller's callback in a static slot,
// and either show answer takes it out again.
std::unique_ptr<IAdService>& ServiceSlot() {
  static std::unique_ptr<IAdService> slot;
  return slot;
}

// AdError::Unknown and unlisted values share the default name.
const char* ErrorName(AdError e) {
  switch (e) {
    case AdError::NotInitialized:
      return "NotInitialized";
    case AdError::NoFill:
      return "NoFill";
    case AdError::Internal:
      return "Internal";
    case AdError::Timeout:
      return "Timeout";
    default:
      return "Unknown";
  }
}

}  // namespace

void AbsentAdService::Initialize(const std::string& /*gameId*/, bool /*testMode*/, IAdListener* /*listener*/) {
  // Said once a run: the loop asks again only after an answer, which never comes.
  static bool told = false;
  if (!told) Utils::Log("Rewarded ads: there is no ad service on this desktop.");
  told = true;
}

void AdsWrapper::SetService(std::unique_ptr<IAdService> s) {
  ServiceSlot() = std::move(s);
}

IAdService& AdsWrapper::service() {
  // Filled on demand, so a slot left empty by ResetStatics or by a null SetService reads as the
  // absent service. The returned reference lasts only until the slot is replaced.
  if (!ServiceSlot()) ServiceSlot() = std::make_unique<AbsentAdService>();
  return *ServiceSlot();
}

void AdsWrapper::ResetStatics() {
  _callback = nullptr;
  isInitializing = isLoading = hasLoaded = false;
  ServiceSlot().reset();
}

bool AdsWrapper::IsReady() {
  return service().isInitialized() && hasLoaded;
}

bool AdsWrapper::IsShowing() {
  return service().isShowing();
}

void AdsWrapper::ShowRewardedAd(std::function<void(bool)> callback) {
  AdsWrapper* self = singleton();
  if (!self || !IsReady()) {
    // Answered before ShowRewardedAd returns; an empty callback is allowed.
    if (callback) callback(false);
    return;
  }
  // Stored before Show, so a service that answers inside the call already finds it.
  _callback = std::move(callback);
  service().Show(UNIT_ID_REWARDED, self);
}

void AdsWrapper::Init() {
  AdsWrapper* self = singleton();
  if (isInitializing || !self) return;
  // Raised before the call: set afterwards, it would overwrite a failure answered inside
  // Initialize and block every retry.
  isInitializing = true;
  service().Initialize(GAME_ID_ANDROID, false, self);
}

void AdsWrapper::LoadRewardedAd() {
  AdsWrapper* self = singleton();
  if (!self || isLoading || hasLoaded || service().isShowing()) return;
  // No ads before the player has come as far as the fungus forest.
  if (const QuestController* quests = QuestController::singleton(); quests && !quests->IsAvailable(u"fungus_forest")) {
    return;
  }
  isLoading = true;
  hasLoaded = false;
  service().Load(UNIT_ID_REWARDED, self);
}

void AdsWrapper::Start() {
  LoopStep();
}

void AdsWrapper::LoopStep() {
  if (service().isInitialized()) {
    LoadRewardedAd();
  } else {
    Init();
  }
  // Measured after the step, so a load answered at once already earns the longer wait. Each pass
  // books one successor, so a second Start would run a second loop.
  engine::Tasks::DelayRealtime(this, IsReady() ? 4.0f : 1.0f, [this] { LoopStep(); });
}

void AdsWrapper::OnInitializationComplete() {
  Utils::Log("Rewarded ads: the ad service is initialised.");
  LoadRewardedAd();
  isInitializing = false;
}

void AdsWrapper::OnInitializationFailed(AdError error, const std::string& message) {
  Utils::LogError("Rewarded ads: initialisation failed: " + std::string(ErrorName(error)) + " - " + message);
  // Lets the next loop pass call Initialize again.
  isInitializing = false;
}

void AdsWrapper::OnAdLoaded(const std::string& /*placementId*/) {
  isLoading = false;
  hasLoaded = true;
}

void AdsWrapper::OnAdFailedToLoad(const std::string& placementId, AdError error, const std::string& message) {
  isLoading = false;
  hasLoaded = false;
  Utils::LogError("Rewarded ads: " + placementId + " failed to load: " + ErrorName(error) + " - " + message);
}

void AdsWrapper::OnAdShowFailure(const std::string& placementId, AdError error, const std::string& message) {
  // A broken ad is not offered again: the loop loads a fresh one.
  hasLoaded = false;
  // Taken out and cleared before it runs, so the slot is already empty if the callback asks for
  // another ad. A moved-from std::function has no guaranteed state, hence the explicit null.
  std::function<void(bool)> callback = std::move(_callback);
  _callback = nullptr;
  if (callback) callback(false);
  Utils::LogError("Rewarded ads: " + placementId + " failed to show: " + ErrorName(error) + " - " + message);
}

void AdsWrapper::OnAdShowComplete(const std::string& /*placementId*/, AdCompletionState state) {
  // Cleared before the callback runs, so IsReady already answers false inside it.
  hasLoaded = false;
  std::function<void(bool)> callback = std::move(_callback);
  _callback = nullptr;
  // Only an ad watched to its end earns the reward.
  if (callback) callback(state == AdCompletionState::Completed);
}

}  // namespace glyphrun
