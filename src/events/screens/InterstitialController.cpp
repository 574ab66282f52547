// The announcement requests: their address, form, guards and replies.
#include "events/screens/InterstitialController.h"

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/Features.h"
#include "foundation/SaveFileMeta.h"
#include "foundation/ServerConfig.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/WebForm.h"
#include "foundation/WebRequest.h"
#include "persistence/screens/SaveSlots.h"

namespace glyphrun {

namespace {

// Starts announcement requests and carries their replies to the listeners. FetchInitial and a
// regained focus both end in Fetch, which stamps lastForegroundRealtime, the one time that the
// start guard and the focus cooldown both measure from. Update must keep running, since it
// releases a delayed first fetch, polls the requests and passes successful replies to HandleReply.
double Now() { return engine::Clock::Get().RealtimeSinceStartup(); }

std::string SeenKey(std::u16string_view id) {
  return std::string(InterstitialController::SEEN_PREF_PREFIX) + engine::Utf16ToUtf8(id);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares WebRequest,
// and destroying the unique_ptr list needs the complete type.
InterstitialController::InterstitialController() = default;
InterstitialController::~InterstitialController() = default;

void InterstitialController::ReadFields(const engine::TemplateFields& f) {
  focusCooldownSeconds = f.Float("focusCooldownSeconds", focusCooldownSeconds);
}

void InterstitialController::Awake() {
  engine::Application::focusChanged().Subscribe(this, [this](bool focused) { HandleFocusChanged(focused); });
}

bool InterstitialController::HasSeen(std::u16string_view id) {
  // An empty id never counts as seen and MarkSeen ignores it, so an announcement without an id can
  // be offered repeatedly.
  return !id.empty() && engine::PreferenceStore::Instance().GetInt(SeenKey(id), 0) == 1;
}

void InterstitialController::MarkSeen(std::u16string_view id) {
  if (id.empty()) return;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  prefs.SetInt(SeenKey(id), 1);
  prefs.Save();
}

void InterstitialController::ClearSeen(std::u16string_view id) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  prefs.DeleteKey(SeenKey(id));
  prefs.Save();
}

std::string InterstitialController::AppendCacheBuster(const std::string& url) {
  const int64_t ticks = engine::Clock::Get().LocalNow().Ticks();
  // The parameter joins an existing query with "&" and otherwise opens one: "a.php" becomes
  // "a.php?cb=5" when the tick count is 5.
  return url + (url.find('?') == std::string::npos ? "?" : "&") + "cb=" + std::to_string(ticks);
}

WebForm InterstitialController::BuildForm() {
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("version", Features::VERSION.ToString());
  if (const SaveSlots::SlotPtr& slot = SaveSlots::activeSaveFile) form.AddField("save_id", slot->uniqueId);
  if (!Te::id.empty()) form.AddField("lang", Te::id);
  return form;
}

void InterstitialController::FetchInitial() {
  // The stamp starts at 0, so a call within the first second after start-up is postponed; Update
  // makes it later.
  if (Now() - lastForegroundRealtime < START_GUARD_SECONDS) {
    pendingInitial_ = true;
    return;
  }
  Fetch();
}

void InterstitialController::HandleFocusChanged(bool focused) {
  // The cooldown runs from the last Fetch, not from the last change of focus.
  if (!focused || Now() - lastForegroundRealtime < focusCooldownSeconds) return;
  Fetch();
}

void InterstitialController::Fetch() {
  pendingInitial_ = false;
  // Stamped before the endpoint check, so an attempt that sends nothing also starts the cooldown.
  lastForegroundRealtime = Now();
  // No server, no request: the save id goes to the configured base and nowhere else.
  const std::string endpoint = ServerConfig::ServicesUrl(FILE_NAME);
  if (endpoint.empty()) return;
  std::unique_ptr<WebRequest> request =
      WebRequest::Post(AppendCacheBuster(endpoint), BuildForm(),
                        WebRequest::Options{REQUEST_TIMEOUT_SECONDS, WebRequest::NoCacheHeaders()});
  if (request) requests_.push_back(std::move(request));
}

void InterstitialController::HandleReply(std::u16string_view text) {
  const std::optional<InterstitialDataModel> model = InterstitialDataModel::FromString(text);
  if (!model) return;
  if (model->expiration < engine::Clock::Get().LocalNow() || HasSeen(model->id)) return;
  // With nobody listening the announcement is not marked as seen, so a later reply can still offer
  // it.
  if (OnDataUpdated.Count() == 0) return;
  OnDataUpdated.Raise(*model);
  MarkSeen(model->id);
}

void InterstitialController::Update() {
  if (pendingInitial_ && Now() - lastForegroundRealtime >= START_GUARD_SECONDS) Fetch();
  // The index advances only past running requests; erasing a finished one moves the next into the
  // same slot.
  for (size_t i = 0; i < requests_.size();) {
    WebRequest& request = *requests_[i];
    if (request.Poll() == WebRequest::Status::Running) {
      ++i;
      continue;
    }
    // The request leaves the list before its reply is handled, so a listener that starts another
    // fetch can append to the list without disturbing this step. Requests that did not succeed are
    // dropped without a retry.
    std::unique_ptr<WebRequest> done = std::move(requests_[i]);
    requests_.erase(requests_.begin() + static_cast<std::ptrdiff_t>(i));
    if (done->status() == WebRequest::Status::Succeeded) HandleReply(engine::Utf8ToUtf16(done->body()));
  }
}

}  // namespace glyphrun
