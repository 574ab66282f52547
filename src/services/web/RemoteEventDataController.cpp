// The event-data request, its acceptance rules, the stored copy and the record's text form.
#include "services/web/RemoteEventDataController.h"

#include <memory>

#include "engine/Clock.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "foundation/Admin.h"
#include "foundation/Features.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/WebRequest.h"

namespace glyphrun {

using RemoteData = RemoteEventDataController::RemoteData;

// Fetches event schedules newer than the ones built into the game and hands them to listeners.
// Awake starts the request; GetEventData takes a reply only if its version is above the game's and
// its checksum matches, then stores the text for later runs. The stored copy is used only when the
// request itself fails. Text form and checksum are tied together, as the checksum is the MD5 of
// the written record plus a salt. A list missing from the text stays unset here and is written
// back as an empty one.
RemoteData RemoteData::FromString(std::u16string_view text) {
  RemoteData data;
  if (auto version = SlimJson::Parse(text, u"version")) data.version = Version::FromString(*version);
  data.checksum = SlimJson::Parse(text, u"checksum");
  data.events = SlimJson::ParseArray(text, u"data");
  data.bonusCollect = SlimJson::ParseArray(text, u"bc");
  data.scheduleGenerators = SlimJson::ParseArray(text, u"scheduleGenerators");
  data.baseSchedules = SlimJson::ParseArray(text, u"baseSchedules");
  return data;
}

// The checksum is computed over this text, so the order of the keys, their names and the form of
// empty values are all part of it. Changing any of them makes existing checksums fail.
std::u16string RemoteData::ToString() const {
  static const std::vector<std::u16string> NONE;
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"version", version.ToString());
  SlimJson::AddProperty(u"checksum", checksum.value_or(u""));
  SlimJson::AddProperty(u"data", events.value_or(NONE));
  // Unlike the other lists, this one is left out when empty, so a record without it keeps the same
  // text and checksum.
  if (bonusCollect && !bonusCollect->empty()) SlimJson::AddProperty(u"bc", *bonusCollect);
  SlimJson::AddProperty(u"scheduleGenerators", scheduleGenerators.value_or(NONE));
  SlimJson::AddProperty(u"baseSchedules", baseSchedules.value_or(NONE));
  return SlimJson::EndSerialization();
}

void RemoteEventDataController::ReadFields(const engine::TemplateFields& fields) {
  outputSalt = fields.String("outputSalt", outputSalt);
}

void RemoteEventDataController::Awake() {
  singleton = this;
  // Set before the request starts, so the callback's false is the last word even if it should run
  // at once.
  isLoading = true;
  GetEventData([this](bool newer, const RemoteData* data) {
    isLoading = false;
    // The record is copied because the pointer refers to a local of GetEventData's reply handler
    // and ends with it.
    if (newer && data) remoteData = *data;
    // Raised on success and failure alike, so waiting listeners can go on; null means the game
    // keeps its own data.
    OnLoadingComplete.Raise(remoteData ? &*remoteData : nullptr);
  });
}

void RemoteEventDataController::OnDestroy() {
  // A later instance may have taken the place already, and must not be cleared by the older one.
  if (singleton == this) singleton = nullptr;
}

std::u16string RemoteEventDataController::ComputeChecksum(const RemoteData& data) const {
  RemoteData unsigned_ = data;
  // A checksum cannot cover itself. Working on a copy with the field unset makes it an empty text,
  // both when a record is made and when it is tested.
  unsigned_.checksum.reset();
  // The template's salt comes first; the admin property is used only when that one is empty.
  const std::u16string salt =
      outputSalt.empty() ? Admin::GetProperty(u"remote_events_salt", u"").value_or(u"") : outputSalt;
  return Utils::MD5(unsigned_.ToString() + salt);
}

namespace {

// The stored copy, when it is newer than the game: read whole, not tested again.
std::optional<RemoteData> StoredCopy() {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  if (!prefs.HasKey(RemoteEventDataController::PLAYER_PREFS_KEY)) return std::nullopt;
  const std::u16string text = prefs.GetString(RemoteEventDataController::PLAYER_PREFS_KEY);
  try {
    const std::optional<std::u16string> version = SlimJson::Parse(text, u"version");
    // The version is read before the rest and must be strictly greater. A stored 1.5 serves a game
    // at 1.4, but is passed over once the game itself reaches 1.5.
    if (!version || !(Version::FromString(*version) > Features::VERSION)) return std::nullopt;
    return RemoteData::FromString(text);
  } catch (const std::exception& e) {
    Utils::LogError(u"RemoteEventDataController: the stored event data could not be read: " + engine::U16(e.what()));
    return std::nullopt;
  }
}

}  // namespace

void RemoteEventDataController::GetEventData(Callback callback) {
  // The current tick count makes each address different, so that a cache on the way does not
  // answer with an old reply, in addition to the no-cache headers.
  const std::string cb = std::to_string(engine::Clock::Get().UtcNow().Ticks());
  WebRequest::Options options;
  options.timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
  options.headers = WebRequest::NoCacheHeaders();
  auto request = WebRequest::Post(ServerConfig::Url("cs/", "events.php?cb=" + cb), Utils::GetWWWForm(false), options);
  WebRequest::Start(
      std::move(request),
      [this, callback = std::move(callback)](const WebRequest& done) {
        if (!done.succeeded()) {
          // Only a failed request leads here. A reply that arrives but is refused further down
          // gives no data, even if a stored copy exists.
          const std::optional<RemoteData> stored = StoredCopy();
          callback(stored.has_value(), stored ? &*stored : nullptr);
          return;
        }
        const std::u16string reply = engine::Utf8ToUtf16(done.body());
        std::optional<RemoteData> record;
        try {
          record = RemoteData::FromString(reply);
        } catch (const std::exception& e) {
          Utils::LogError(u"RemoteEventDataController: the event data could not be read: " + engine::U16(e.what()));
        }
        // An unreadable reply leaves the record empty and ends here too, as does one of the game's
        // own version.
        if (!record || !(record->version > Features::VERSION)) {
          callback(false, nullptr);
          return;
        }
        // The checksum is taken over the parsed record written out again, not over the raw reply,
        // so spacing or unknown keys in the reply do not affect it.
        if (!record->checksum || ComputeChecksum(*record) != *record->checksum) {
          Utils::LogWarning(u"RemoteEventDataController: newer event data with a wrong checksum was ignored.");
          callback(false, nullptr);
          return;
        }
        // Stored only after both tests have passed, which is why StoredCopy compares just the
        // version later on.
        engine::PreferenceStore::Instance().SetString(PLAYER_PREFS_KEY, reply);
        callback(true, &*record);
      },
      this);
}

// Builds a record from the schedules now loaded and checks that writing, reading and writing it
// again gives the same text. It uses neither the network nor the stored copy.
void RemoteEventDataController::Test() {
  RemoteData data;
  data.version = Features::VERSION;
  if (const EventController* events = EventController::instance()) {
    data.events.emplace();
    for (const auto& record : events->events) data.events->push_back(record.ToString());
  }
  if (const EventSchedules* schedules = EventSchedules::instance()) {
    data.bonusCollect.emplace();
    for (const auto& b : schedules->bonusCollect) data.bonusCollect->push_back(b.ToString());
    data.scheduleGenerators.emplace();
    for (const auto& g : schedules->scheduleGenerators) data.scheduleGenerators->push_back(g.ToString());
    data.baseSchedules.emplace();
    for (const auto& s : schedules->baseSchedules) data.baseSchedules->push_back(s.ToString());
  }
  // Must follow the filling of all lists, since the checksum covers them.
  data.checksum = ComputeChecksum(data);
  const std::u16string first = data.ToString();
  const std::u16string second = RemoteData::FromString(first).ToString();
  // Texts are compared rather than fields, because an unset list comes back from the text as an
  // empty one.
  if (first == second) {
    Utils::LogWarning("RemoteEventDataController: Test passed.");
  } else {
    Utils::LogError("RemoteEventDataController: Test FAILED!");
  }
}

}  // namespace glyphrun
