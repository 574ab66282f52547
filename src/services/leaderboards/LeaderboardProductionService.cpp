// The leaderboard server's twelve endpoints, their forms and "valid" digests, and what each
// reply changes of the own id, the active run and the cached event standings.
#include "services/leaderboards/LeaderboardProductionService.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/BaseEventController2.h"
#include "events/EventController.h"
#include "events/EventSchedules.h"
#include "foundation/DateWrapper.h"
#include "foundation/Features.h"
#include "foundation/HeroSettings.h"
#include "foundation/ServerConfig.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/WebRequest.h"
#include "foundation/core/Format.h"
#include "game/level/Level.h"
#include "services/web/WebIdentity.h"

namespace glyphrun {

namespace {

// Talks to the leaderboard server: it builds a form for each request, signs some of them with a
// salted digest, posts them and turns the replies into records. Requests go out through Send,
// whose handler runs when the reply is in. Handlers share three pieces of state: the player's id,
// the granted run with its start time, and the event standings cached by leaderboard and player.
// StartRun fills the run that SubmitLocationScore and ClearActiveRun use up, and EventPlayer fills
// the cache that EventGet and event submissions update. Only the player id is written to the
// progress data.
constexpr double DEFAULT_TIMEOUT = WebRequest::Options{}.timeoutSeconds;

std::u16string SaveId() {
  return WebIdentity::SaveFileId().value_or(u"");
}
std::u16string HeroName() {
  return HeroSettings::name;
}
std::u16string VersionText() {
  return Features::VERSION.ToString();
}

// Text that cannot be parsed gives none, so a malformed reply or save section does not throw into
// the caller.
std::optional<std::u16string> ReplyText(std::u16string_view reply, std::u16string_view key) {
  try {
    return SlimJson::Parse(reply, key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A malformed reply counts as a refusal, the same as one that says false.
bool ReplySuccess(std::u16string_view reply) {
  try {
    return SlimJson::ParseBool(reply, u"success", false);
  } catch (const std::exception&) {
    return false;
  }
}

double Realtime() {
  return engine::Clock::Get().RealtimeSinceStartup();
}

}  // namespace

// The salt goes into each digest made by Valid, so it has to be read before the first signed
// request. Without the field the present value stays.
void LeaderboardProductionService::ReadFields(const engine::TemplateFields& fields) {
  inputSalt = fields.String("inputSalt", inputSalt);
}

// During the event, id "x" becomes "x_ham", which gives the location a separate board. Callers
// work this out once, before sending, and reuse the result, so an event that starts or ends while
// a request is under way does not change its id.
std::u16string LeaderboardProductionService::TryApplyHamartiaLocationId(std::u16string_view leaderboardId) {
  const EventController* events = EventController::instance();
  if (events && events->IsEventActiveAndStarted(u"hamartia")) return std::u16string(leaderboardId) + u"_ham";
  return std::u16string(leaderboardId);
}

// Year, month and day are padded with zeros, so month 3 is written as "03". Without a schedules
// object the end is counted from now, which makes the text depend on the day of the call.
std::u16string LeaderboardProductionService::GetEventEndDateString(std::u16string_view eventId) {
  const EventSchedules* schedules = EventSchedules::instance();
  const engine::DateTime end =
      schedules ? schedules->GetDateTimeEnd(eventId) : DateWrapper::Now().AddDays(DAYS_WITHOUT_SCHEDULE);
  return Format(u"{0:0000}-{1:00}-{2:00}", end.Year(), end.Month(), end.Day());
}

// The parts are joined without separators and the salt comes last. Order matters: the same parts
// joined differently give another digest, so a caller's order must stay as it is.
std::u16string LeaderboardProductionService::Valid(std::u16string_view joined) const {
  return Utils::MD5(std::u16string(joined) + inputSalt);
}

// The flag given to done tells only whether the request itself succeeded; a reply that refuses the
// request still arrives as true, and handlers check its success field where they need to. On
// failure the text is empty. A null done means that the reply is ignored.
void LeaderboardProductionService::Send(std::string_view endpoint, const WebForm& form, double timeoutSeconds,
                                        Done done) {
  WebRequest::Start(
      WebRequest::Post(ServerConfig::Url("lb/", endpoint), form, WebRequest::Options{timeoutSeconds, {}}),
      [done = std::move(done)](const WebRequest& request) {
        if (!done) return;
        done(request.succeeded(),
             request.succeeded() ? engine::Utf8ToUtf16(request.body()) : std::u16string());
      },
      this);
}

// The first id wins: once one is held, later replies cannot replace it until ClearProgress or
// Parse changes it. Progress is saved only when an id is newly taken, so the many replies that
// repeat it cost no save.
void LeaderboardProductionService::TakePlayerId(const std::optional<std::u16string>& id) {
  if (HasId(myPlayerId) || !HasId(id)) return;
  myPlayerId = id;
  ActorRun::TryToSaveProgress();
}

// Gives none for a failed request, a refusal or a reply without a usable id, so the caller has one
// case to test. It stores nothing itself; the caller passes the id to TakePlayerId. Here done must
// be callable, as it is not tested.
void LeaderboardProductionService::AcquirePlayerId(std::function<void(std::optional<std::u16string>)> done) {
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("save_id", SaveId());
  form.AddField("name", HeroName());
  form.AddField("valid", Valid(SaveId() + HeroName()));
  Send("player_id.php", form, DEFAULT_TIMEOUT,
       [done = std::move(done)](bool ok, const std::u16string& reply) {
         if (!ok || !ReplySuccess(reply)) {
           done(std::nullopt);
           return;
         }
         const std::optional<std::u16string> id = ReplyText(reply, u"player_id");
         done(HasId(id) ? id : std::nullopt);
       });
}

// Sends no score. It gets the player an id and then builds the record locally, with rank 0 and
// score -1 standing for no result yet. Without a hero name it returns without sending and without
// calling back.
void LeaderboardProductionService::LocationSubmit(std::u16string_view leaderboardId,
                                                  LocationCallback callback) {
  const std::u16string locationId = TryApplyHamartiaLocationId(leaderboardId);
  if (!HeroSettings::isNameSet()) return;
  AcquirePlayerId([this, locationId, callback = std::move(callback)](std::optional<std::u16string> id) {
    if (!id) {
      if (callback) callback(nullptr);
      return;
    }
    TakePlayerId(id);
    auto data = std::make_shared<LeaderboardLocationSubmitResponseData>();
    data->leaderboardId = locationId;
    data->success = true;
    // Uses the held id and not the one just received, because TakePlayerId keeps an earlier id if
    // there was one.
    data->playerId = myPlayerId;
    data->name = HeroName();
    data->rank = 0;
    data->score = -1;
    if (callback) callback(data);
  });
}

// Asks the server for permission to play a ranked run. Without a hero name nothing is sent and the
// callback is not called; a failed or refused request calls it with null and leaves any earlier
// run in place.
void LeaderboardProductionService::StartRun(std::u16string_view leaderboardId, StartRunCallback callback) {
  const std::u16string locationId = TryApplyHamartiaLocationId(leaderboardId);
  if (!HeroSettings::isNameSet()) return;
  // Read once, so that the device field and the digest below carry the same text.
  const std::u16string device = WebIdentity::DeviceId();
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("leaderboard_id", locationId);
  form.AddField("save_id", SaveId());
  form.AddField("name", HeroName());
  form.AddField("version", VersionText());
  form.AddField("device_id", device);
  form.AddField("valid", Valid(locationId + SaveId() + HeroName() + VersionText() + device));
  // Optional, since a new player has no id yet; the reply can bring the first one.
  if (HasId(myPlayerId)) form.AddField("player_id", *myPlayerId);
  Send("start_run.php", form, DEFAULT_TIMEOUT,
       [this, callback = std::move(callback)](bool ok, const std::u16string& reply) {
         std::shared_ptr<LeaderboardStartRunResponseData> data;
         if (ok) data = LeaderboardStartRunResponseData::FromReply(reply);
         if (!data || !data->success) {
           if (callback) callback(nullptr);
           return;
         }
         TakePlayerId(data->playerId);
         // Replaces any run still held. Its auth and device id go back to the server with the
         // score, and the start time is set with it because the elapsed time needs both.
         activeRun = data;
         runStartTime = static_cast<float>(Realtime());
         // The rest of the run draws from the server's seed, so the server can replay it.
         if (Level* level = ActorRun::TheLevel()) {
           level->InitializeRNGWithSeed(data->seed);
         } else {
           Utils::LogWarning(
               u"Leaderboard run granted without a running level: its random numbers keep their seed.");
         }
         if (callback) callback(data);
       });
}

// Needs a player id, from an earlier reply or from the save; without one it returns without
// calling back. It also works without a granted run, but then sends a time of 0 and no auth.
void LeaderboardProductionService::SubmitLocationScore(std::u16string_view leaderboardId, int32_t score,
                                                       int32_t power, int32_t damage, int32_t health,
                                                       LocationCallback callback) {
  const std::u16string locationId = TryApplyHamartiaLocationId(leaderboardId);
  if (!HasId(myPlayerId)) return;
  int32_t elapsed = 0;
  if (activeRun && runStartTime > 0) {
    // Whole seconds, rounded to the nearest: a start at 100 and a present time of 161.6 give 62.
    // Under the default rounding mode an exact half goes to the even number, so 2.5 gives 2.
    elapsed = static_cast<int32_t>(std::nearbyint(Realtime() - static_cast<double>(runStartTime)));
  }
  // The device id that came with the grant takes precedence, so the submission names the device
  // the run was granted to. Otherwise the current one is sent.
  const bool runDevice = activeRun && HasId(activeRun->deviceId);
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("leaderboard_id", locationId);
  form.AddField("player_id", *myPlayerId);
  form.AddField("save_id", SaveId());
  form.AddField("name", HeroName());
  form.AddField("score", ToText(score));
  form.AddField("power", ToText(power));
  form.AddField("damage", ToText(damage));
  form.AddField("health", ToText(health));
  form.AddField("valid", Valid(locationId + SaveId() + HeroName()));
  form.AddField("version", VersionText());
  form.AddField("device_id", runDevice ? *activeRun->deviceId : WebIdentity::DeviceId());
  form.AddField("time", ToText(elapsed));
  if (activeRun && HasId(activeRun->auth)) form.AddField("auth", *activeRun->auth);
  Send("location_submit.php", form, LOCATION_TIMEOUT_SECONDS,
       [this, callback = std::move(callback)](bool ok, const std::u16string& reply) {
         // Only a failed request gives null. A refusal is passed on as a record whose success is
         // false, and the granted run is kept, so the score can be submitted again.
         if (!ok) {
           if (callback) callback(nullptr);
           return;
         }
         auto data = LeaderboardLocationSubmitResponseData::FromReply(reply);
         if (data->success) {
           TakePlayerId(data->playerId);
           // A score of 0 is no recorded run: the permission stays for a later submission.
           if (data->score > 0) {
             activeRun.reset();
             runStartTime = 0;
           }
         }
         if (callback) callback(data);
       });
}

// Gives up the granted run; the leaderboard id plays no part, since at most one run is held. With
// no run it does nothing, so repeated calls send one cancellation.
void LeaderboardProductionService::ClearActiveRun(std::u16string_view /*leaderboardId*/) {
  if (!activeRun) return;
  WebForm form = Utils::GetWWWForm(true);
  // Must be read before the reset below, which drops the record. The run is forgotten at once,
  // whatever the server answers.
  form.AddField("auth", activeRun->auth.value_or(u""));
  Send("cancel_run.php", form, DEFAULT_TIMEOUT, nullptr);
  activeRun.reset();
  runStartTime = 0;
}

// The start rank is not used here; the page is chosen by the last score and last player id of the
// page before. Without a hero name it returns without calling back, and a failed request calls
// back with null.
void LeaderboardProductionService::LocationGet(std::u16string_view leaderboardId, int32_t /*startRank*/,
                                               int32_t count, std::optional<int32_t> lastScore,
                                               std::optional<std::u16string> lastPlayerId,
                                               PageCallback callback) {
  const std::u16string locationId = TryApplyHamartiaLocationId(leaderboardId);
  if (!HeroSettings::isNameSet()) return;
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("leaderboard_id", locationId);
  form.AddField("count", ToText(count));
  if (lastScore) form.AddField("last_score", ToText(*lastScore));
  if (lastPlayerId) form.AddField("last_player_id", *lastPlayerId);
  Send("location_get.php", form, LOCATION_TIMEOUT_SECONDS,
       [callback = std::move(callback)](bool ok, const std::u16string& reply) {
         if (callback) callback(ok ? LeaderboardEventGetResponseData::FromJson(reply) : nullptr);
       });
}

// Looks up one player's standing and, unlike LocationGet, needs no hero name. A failed request and
// a refusal both give null, so the callback cannot tell them apart.
void LeaderboardProductionService::LocationPlayer(std::u16string_view leaderboardId,
                                                  std::u16string_view playerId, LocationCallback callback) {
  const std::u16string locationId = TryApplyHamartiaLocationId(leaderboardId);
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("leaderboard_id", locationId);
  form.AddField("player_id", playerId);
  Send("location_player.php", form, LOCATION_TIMEOUT_SECONDS,
       [callback = std::move(callback)](bool ok, const std::u16string& reply) {
         if (!callback) return;
         callback(ok && ReplySuccess(reply) ? LeaderboardLocationSubmitResponseData::FromReply(reply)
                                            : nullptr);
       });
}

// Sends the points held by the event controller, or 0 when it is null. It asks for a hero name but
// no player id, so a first submission can be what earns the id.
void LeaderboardProductionService::EventSubmit(BaseEventController2* eventController,
                                               std::u16string_view leaderboardId,
                                               EventSubmitCallback callback) {
  if (!HeroSettings::isNameSet()) return;
  const int32_t points = eventController ? eventController->rewards.rewardPoints : 0;
  SendEventSubmission(leaderboardId, points, std::move(callback));
}

// For a player who already has an id; others are skipped silently. The result shows only in the
// cached standing.
void LeaderboardProductionService::SubmitEventScoreUpdate(std::u16string_view leaderboardId, int32_t score) {
  if (!HasId(myPlayerId)) return;
  SendEventSubmission(leaderboardId, score, nullptr);
}

// The common path of both event submissions. They check their own conditions first; this one sends
// whatever it is given, adding the player id only when there is one.
void LeaderboardProductionService::SendEventSubmission(std::u16string_view leaderboardId, int32_t score,
                                                       EventSubmitCallback callback) {
  // A copy, because the handler runs after the caller's view may have ended.
  const std::u16string id(leaderboardId);
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("leaderboard_id", id);
  form.AddField("end_date", GetEventEndDateString(id));
  if (HasId(myPlayerId)) form.AddField("player_id", *myPlayerId);
  form.AddField("save_id", SaveId());
  form.AddField("name", HeroName());
  form.AddField("score", ToText(score));
  form.AddField("valid", Valid(id + SaveId() + HeroName()));
  Send("event_submit.php", form, DEFAULT_TIMEOUT,
       [this, id, callback = std::move(callback)](bool ok, const std::u16string& reply) {
         std::shared_ptr<LeaderboardEventSubmitResponseData> data;
         if (ok) data = LeaderboardEventSubmitResponseData::FromReply(reply);
         if (!data || !data->success) {
           if (callback) callback(nullptr);
           return;
         }
         // Comes before the cache lookup, because the id taken here is part of the key.
         TakePlayerId(data->entry->playerId);
         if (HasId(myPlayerId)) {
           const auto cached = cachedPlayerResults.find(id + *myPlayerId);
           if (cached != cachedPlayerResults.end() && cached->second->entry) {
             // Changed in place, so whoever still holds the record from EventPlayer sees the new
             // standing too. The name and the other fields stay as they were.
             LeaderboardEntry& mine = *cached->second->entry;
             mine.rank = data->entry->rank;
             mine.score = data->entry->score;
             mine.time = data->entry->time;
             mine.health = data->entry->health;
             mine.damage = data->entry->damage;
           }
         }
         if (callback) callback(data);
       });
}

// Fetches one page of event standings and matches it with the cache. An entry is marked as the
// local player's only if EventPlayer has cached that player for this leaderboard before; otherwise
// it passes through unmarked.
void LeaderboardProductionService::EventGet(std::u16string_view leaderboardId, int32_t startRank,
                                            int32_t count, std::optional<int32_t> lastScore,
                                            std::optional<std::u16string> lastPlayerId,
                                            PageCallback callback) {
  if (!HeroSettings::isNameSet()) return;
  const std::u16string id(leaderboardId);
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("leaderboard_id", id);
  form.AddField("end_date", GetEventEndDateString(id));
  form.AddField("count", ToText(count));
  if (lastScore) form.AddField("last_score", ToText(*lastScore));
  if (lastPlayerId) form.AddField("last_player_id", *lastPlayerId);
  if (HasId(myPlayerId)) form.AddField("request_id", *myPlayerId);
  Send("event_get.php", form, DEFAULT_TIMEOUT,
       [this, id, startRank, callback = std::move(callback)](bool ok, const std::u16string& reply) {
         if (!ok) {
           if (callback) callback(nullptr);
           return;
         }
         auto page = LeaderboardEventGetResponseData::FromJson(reply);
         if (page->entries) {
           for (size_t i = 0; i < page->entries->size(); ++i) {
             LeaderboardEntry& entry = *(*page->entries)[i];
             const auto cached = cachedPlayerResults.find(id + entry.playerId.value_or(u""));
             if (cached == cachedPlayerResults.end()) continue;
             // Ranks follow from the position in the page: with a start rank of 11, the entry at
             // index 2 gets 13. A wrong start rank therefore gives a wrong cached rank.
             if (cached->second->entry) cached->second->entry->rank = startRank + static_cast<int32_t>(i);
             entry.isLocalPlayer = true;
           }
         }
         if (callback) callback(page);
       });
}

// Fetches one player's standing and caches it for EventGet and event submissions. A failed request
// gives null, while a refusal gives a record with success false and no entry; neither touches the
// cache.
void LeaderboardProductionService::EventPlayer(std::u16string_view leaderboardId,
                                               std::u16string_view playerId, EventPlayerCallback callback) {
  const std::u16string id(leaderboardId);
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("leaderboard_id", id);
  form.AddField("end_date", GetEventEndDateString(id));
  form.AddField("player_id", playerId);
  Send("event_player.php", form, DEFAULT_TIMEOUT,
       [this, id, callback = std::move(callback)](bool ok, const std::u16string& reply) {
         if (!ok) {
           if (callback) callback(nullptr);
           return;
         }
         if (!ReplySuccess(reply)) {
           if (callback) callback(LeaderboardEventPlayerResponseData::Make(id, false, nullptr));
           return;
         }
         auto data = LeaderboardEventPlayerResponseData::FromReply(reply);
         // Whoever is asked for here is treated as the local player, and EventGet goes on to mark
         // that player in its pages.
         data->entry->isLocalPlayer = true;
         // The key is the leaderboard id followed by the player id, the same order the lookups
         // use. A newer reply replaces the older record.
         cachedPlayerResults[data->leaderboardId.value_or(u"") + data->entry->playerId.value_or(u"")] = data;
         if (callback) callback(data);
       });
}

// Asks the server to create the event's board with the end date from the schedule. The reply is
// ignored, so a failure goes unnoticed by the caller.
void LeaderboardProductionService::UserCreateEventLeaderboard(std::u16string_view eventId) {
  WebForm form = Utils::GetWWWForm(true);
  form.AddField("leaderboard_id", eventId);
  form.AddField("end_date", GetEventEndDateString(eventId));
  Send("usr_create.php", form, DEFAULT_TIMEOUT, nullptr);
}

// Takes the end date as the caller wrote it, where UserCreateEventLeaderboard works it out from
// the schedule.
void LeaderboardProductionService::Create(std::u16string_view leaderboardId, std::u16string_view type,
                                          std::u16string_view endDate) {
  // Administrative; the empty "valid" is the server's to refuse.
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("leaderboard_id", leaderboardId);
  form.AddField("type", type);
  form.AddField("end_date", endDate);
  form.AddField("valid", std::u16string_view());
  Send("create.php", form, DEFAULT_TIMEOUT, nullptr);
}

// Only the exact type "event" keeps the id as given and adds an end date. Any other type counts as
// a location, whose id may get the "_ham" ending.
void LeaderboardProductionService::MarkAsCheater(std::u16string_view leaderboardId, std::u16string_view type,
                                                 const LeaderboardEntry& entry) {
  const bool event = type == u"event";
  const std::u16string id = event ? std::u16string(leaderboardId) : TryApplyHamartiaLocationId(leaderboardId);
  WebForm form = Utils::GetWWWForm(false);
  form.AddField("leaderboard_id", id);
  if (event) form.AddField("end_date", GetEventEndDateString(id));
  form.AddField("type", type);
  form.AddField("player_id", entry.playerId.value_or(u""));
  form.AddField("valid", std::u16string_view());
  Send("cheater.php", form, DEFAULT_TIMEOUT, nullptr);
}

// Points must be above 0, so a player who has earned nothing yet cannot submit, and neither can
// one without a hero name or an event controller.
bool LeaderboardProductionService::CanSubmitEvent(const BaseEventController2* eventController,
                                                  std::u16string_view /*leaderboardId*/) {
  return HeroSettings::isNameSet() && eventController && eventController->rewards.rewardPoints > 0;
}

bool LeaderboardProductionService::CanSubmitLocation(std::u16string_view /*leaderboardId*/) {
  return HeroSettings::isNameSet();
}

// Tells whether an id is held, which is also true after loading a save or after LocationSubmit,
// before any score was sent.
bool LeaderboardProductionService::HasSubmitted() {
  return HasId(myPlayerId);
}

std::optional<std::u16string> LeaderboardProductionService::GetPlayerId() {
  return HasId(myPlayerId) ? myPlayerId : std::nullopt;
}

// Forgets the state locally and sends nothing; to cancel a granted run on the server,
// ClearActiveRun must come first, while the run is still held.
void LeaderboardProductionService::ClearProgress() {
  myPlayerId.reset();
  activeRun.reset();
  runStartTime = 0;
  cachedPlayerResults.clear();
}

// No text leaves the present id alone, but text without a usable id clears it. The id is set
// directly, without TakePlayerId, so loading neither keeps an older id nor triggers a save.
void LeaderboardProductionService::Parse(const std::optional<std::u16string>& text) {
  if (!text) return;
  const std::optional<std::u16string> id = ReplyText(*text, u"pId");
  myPlayerId = HasId(id) ? id : std::nullopt;
}

// A missing id is written as empty text. The granted run and the cached standings are left out, so
// they do not survive a restart.
std::u16string LeaderboardProductionService::Serialize() {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"pId", std::u16string_view(myPlayerId.value_or(u"")));
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
