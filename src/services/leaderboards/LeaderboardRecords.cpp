// Reading the server's replies into records: garbage gives the record's defaults, never an
// exception.
#include "services/leaderboards/LeaderboardRecords.h"

#include <nlohmann/json.hpp>

#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/core/Format.h"
#include "foundation/core/NumberParser.h"

namespace glyphrun {

namespace {

using Json = nlohmann::json;

// Two readers fill the records. The strict one parses the whole text as a JSON object and converts
// its members by type; the lenient one looks up single keys in raw text through SlimJson, with
// each lookup guarded so that one bad field does not cost the others. Entries and pages try the
// strict reader first and fall back to the lenient one, while the FromReply functions read their
// own fields leniently and leave a nested entry to LeaderboardEntry::FromJson. Timestamps are the
// local moment of reading, not taken from the reply.
std::optional<std::u16string> SlimText(std::u16string_view text, std::u16string_view key) {
  try {
    return SlimJson::Parse(text, key);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The fallback covers two cases: it is handed to the parser for its own use and returned again
// when the parser throws.
int32_t SlimInt(std::u16string_view text, std::u16string_view key, int32_t fallback) {
  try {
    return SlimJson::ParseInt(text, key, fallback);
  } catch (const std::exception&) {
    return fallback;
  }
}

bool SlimBool(std::u16string_view text, std::u16string_view key, bool fallback) {
  try {
    return SlimJson::ParseBool(text, key, fallback);
  } catch (const std::exception&) {
    return fallback;
  }
}

// Removes every double quote, also one inside a value: a name a"b comes out as ab.
std::u16string WithoutQuotes(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (const char16_t c : text) {
    if (c != u'"') out.push_back(c);
  }
  return out;
}

// With the last argument false, nlohmann reports bad input as a discarded value instead of
// throwing. Valid JSON that is not an object, such as [1] or 7, is refused too, so callers can
// look up members without checking the type again.
std::optional<Json> JsonObject(std::u16string_view text) {
  Json value = Json::parse(engine::Utf16ToUtf8(text), nullptr, false);
  if (value.is_discarded() || !value.is_object()) return std::nullopt;
  return value;
}

// A text member; numbers are written as their decimal text. The double quote is dropped as
// the bare reader drops it, so both readers give one name.
std::optional<std::u16string> JsonText(const Json& object, const char* key) {
  const auto it = object.find(key);
  // An explicit null counts the same as a missing member.
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (it->is_string()) return WithoutQuotes(engine::Utf8ToUtf16(it->get<std::string>()));
  if (it->is_number_integer()) return ToText(it->get<int64_t>());
  if (it->is_boolean()) return std::u16string(it->get<bool>() ? u"true" : u"false");
  // Fractions, arrays and objects have no text form here and count as absent.
  return std::nullopt;
}

// Accepts a whole number or a string holding one, so 12 and "12" both give 12. Anything else, such
// as 12.5, true or null, gives the fallback.
int32_t JsonInt(const Json& object, const char* key, int32_t fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_number_integer()) {
    const int64_t v = it->get<int64_t>();
    // Out-of-range numbers are replaced, not clamped or cut: 3000000000 gives the fallback,
    // because a narrowing cast would turn it into an unrelated score or rank.
    return v < INT32_MIN || v > INT32_MAX ? fallback : static_cast<int32_t>(v);
  }
  if (it->is_string()) {
    return NumberParser::TryParseInt(engine::Utf8ToUtf16(it->get<std::string>())).value_or(fallback);
  }
  return fallback;
}

bool JsonBool(const Json& object, const char* key, bool fallback) {
  const auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (it->is_boolean()) return it->get<bool>();
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    // Just these three spellings of each word count; "tRUE", "1" or the number 1 end at the
    // fallback.
    if (s == "true" || s == "True" || s == "TRUE") return true;
    if (s == "false" || s == "False" || s == "FALSE") return false;
  }
  return fallback;
}

EntryPtr EntryFromJson(const Json& object) {
  auto entry = std::make_shared<LeaderboardEntry>();
  entry->playerId = JsonText(object, "player_id");
  // The presence of player_name decides, not its value: when it is there but null, the entry has
  // no name and "name" is not consulted.
  entry->name = object.contains("player_name") ? JsonText(object, "player_name") : JsonText(object, "name");
  entry->rank = JsonInt(object, "rank", 0);
  entry->score = JsonInt(object, "score", 0);
  // A missing time becomes the largest int32 and not 0, so it cannot be mistaken for an instant
  // finish.
  entry->time = JsonInt(object, "time", LeaderboardEntry::NO_TIME);
  entry->health = JsonInt(object, "health", 0);
  entry->damage = JsonInt(object, "damage", 0);
  entry->timestamp = DateWrapper::Now();
  return entry;
}

// The lenient twin of the name choice in EntryFromJson; keep the two in step, or the same entry
// could change its name with the reader used.
std::optional<std::u16string> NameOf(std::u16string_view bare) {
  return SlimJson::HasKey(bare, u"player_name") ? SlimText(bare, u"player_name") : SlimText(bare, u"name");
}

}  // namespace

// Never returns null. {"rank":3} parses as an object and takes the strict path; rank:3 is not JSON
// and goes on to the key lookups.
EntryPtr LeaderboardEntry::FromJson(std::u16string_view text) {
  if (const std::optional<Json> object = JsonObject(text)) return EntryFromJson(*object);
  // The keys below are written without quotes, so the text loses its own before the lookups.
  const std::u16string bare = WithoutQuotes(text);
  auto entry = std::make_shared<LeaderboardEntry>();
  entry->playerId = SlimText(bare, u"player_id");
  entry->name = NameOf(bare);
  entry->rank = SlimInt(bare, u"rank", 0);
  entry->score = SlimInt(bare, u"score", 0);
  entry->time = SlimInt(bare, u"time", NO_TIME);
  entry->health = SlimInt(bare, u"health", 0);
  entry->damage = SlimInt(bare, u"damage", 0);
  entry->timestamp = DateWrapper::Now();
  return entry;
}

std::shared_ptr<LeaderboardEventGetResponseData> LeaderboardEventGetResponseData::FromJson(
    std::u16string_view text) {
  auto page = std::make_shared<LeaderboardEventGetResponseData>();
  if (const std::optional<Json> object = JsonObject(text)) {
    page->leaderboardId = JsonText(*object, "leaderboard_id");
    page->lastScore = JsonInt(*object, "last_score", 0);
    page->lastPlayerId = JsonText(*object, "last_player_id");
    page->count = JsonInt(*object, "count", 0);
    page->isLastPage = JsonBool(*object, "is_last_page", false);
    const auto it = object->find("entries");
    if (it != object->end() && it->is_array()) {
      // The list is created before the loop, so an empty array gives an empty list, distinct from
      // the none of a reply without entries.
      page->entries.emplace();
      for (const Json& element : *it) {
        // An element that is a string is read by its content, so an object encoded as text still
        // becomes an entry. Other values are read from their JSON text. Every element yields one
        // entry, which keeps the list as long as the server's array.
        page->entries->push_back(
            element.is_object() ? EntryFromJson(element)
                                : LeaderboardEntry::FromJson(engine::Utf8ToUtf16(
                                      element.is_string() ? element.get<std::string>() : element.dump())));
      }
    }
    return page;
  }
  // Not JSON after all: the quoted keys looked up as the record reader finds them.
  page->leaderboardId = SlimText(text, u"\"leaderboard_id\"");
  page->lastScore = SlimInt(text, u"\"last_score\"", 0);
  page->lastPlayerId = SlimText(text, u"\"last_player_id\"");
  page->count = SlimInt(text, u"\"count\"", 0);
  page->isLastPage = SlimBool(text, u"\"is_last_page\"", false);
  std::optional<std::vector<std::u16string>> elements;
  try {
    elements = SlimJson::ParseArray(text, u"\"entries\"");
  } catch (const std::exception&) {
    // A failed array read leaves the page without a list but keeps the fields read above.
    elements.reset();
  }
  if (elements) {
    page->entries.emplace();
    for (const std::u16string& element : *elements)
      page->entries->push_back(LeaderboardEntry::FromJson(element));
  }
  return page;
}

std::shared_ptr<LeaderboardEventPlayerResponseData> LeaderboardEventPlayerResponseData::FromReply(
    std::u16string_view text) {
  auto data = std::make_shared<LeaderboardEventPlayerResponseData>();
  data->leaderboardId = SlimText(text, u"leaderboard_id");
  data->success = SlimBool(text, u"success", false);
  // The entry's fields lie in the reply itself, beside success, so the whole text is passed on.
  // The entry is set even when success is false, so test success and not the pointer.
  data->entry = LeaderboardEntry::FromJson(text);
  data->timestamp = DateWrapper::Now();
  return data;
}

// Builds a standing without a reply. The entry is shared and not copied: a later change to it
// shows through every holder, and a null entry stays null.
std::shared_ptr<LeaderboardEventPlayerResponseData> LeaderboardEventPlayerResponseData::Make(
    std::optional<std::u16string> id, bool success, EntryPtr entry) {
  auto data = std::make_shared<LeaderboardEventPlayerResponseData>();
  data->leaderboardId = std::move(id);
  data->success = success;
  data->entry = std::move(entry);
  data->timestamp = DateWrapper::Now();
  return data;
}

std::shared_ptr<LeaderboardEventSubmitResponseData> LeaderboardEventSubmitResponseData::FromReply(
    std::u16string_view text) {
  auto data = std::make_shared<LeaderboardEventSubmitResponseData>();
  data->leaderboardId = SlimText(text, u"leaderboard_id");
  data->success = SlimBool(text, u"success", false);
  data->entry = LeaderboardEntry::FromJson(text);
  return data;
}

// A reply without a score gives 0, while a record that never saw a reply keeps its initial -1.
std::shared_ptr<LeaderboardLocationSubmitResponseData> LeaderboardLocationSubmitResponseData::FromReply(
    std::u16string_view text) {
  auto data = std::make_shared<LeaderboardLocationSubmitResponseData>();
  data->leaderboardId = SlimText(text, u"leaderboard_id");
  data->success = SlimBool(text, u"success", false);
  data->playerId = SlimText(text, u"player_id");
  data->name = NameOf(text);
  data->rank = SlimInt(text, u"rank", 0);
  data->score = SlimInt(text, u"score", 0);
  data->damage = SlimInt(text, u"damage", 0);
  data->power = SlimInt(text, u"power", 0);
  data->health = SlimInt(text, u"health", 0);
  data->maxPower = SlimInt(text, u"max_power", 0);
  return data;
}

// Makes a new entry on each call, so changing it leaves this record alone. Power and maxPower have
// no place in an entry and are dropped.
EntryPtr LeaderboardLocationSubmitResponseData::ToLeaderboardEntry() const {
  auto entry = std::make_shared<LeaderboardEntry>();
  entry->playerId = playerId;
  entry->name = name;
  entry->rank = rank;
  entry->score = score;
  entry->health = health;
  entry->damage = damage;
  // Set outright, since a new entry would otherwise carry NO_TIME.
  entry->time = 0;
  entry->timestamp = DateWrapper::Now();
  return entry;
}

std::u16string LeaderboardLocationSubmitResponseData::ToString() const {
  return Format(
      u"leaderboardId: {0}, success: {1}, playerId: {2}, name: {3}, rank: {4}, score: {5}, damage: {6}, "
      u"power: {7}, health: {8}, maxPower: {9}",
      leaderboardId.value_or(u""), success, playerId.value_or(u""), name.value_or(u""), rank, score, damage,
      power, health, maxPower);
}

std::shared_ptr<LeaderboardStartRunResponseData> LeaderboardStartRunResponseData::FromReply(
    std::u16string_view text) {
  auto data = std::make_shared<LeaderboardStartRunResponseData>();
  data->auth = SlimText(text, u"auth");
  data->seed = SlimInt(text, u"seed", 0);
  data->deviceId = SlimText(text, u"device_id");
  data->playerId = SlimText(text, u"player_id");
  // Success follows from the token and not from a "success" key: a reply with a missing or empty
  // auth is a failed start, whatever else it says.
  data->success = HasId(data->auth);
  return data;
}

std::u16string LeaderboardStartRunResponseData::ToString() const {
  // The token is a run's secret: the log shows only whether there is one.
  return Format(u"auth: {0}, seed: {1}, deviceId: {2}, playerId: {3}, success: {4}",
                HasId(auth) ? u"(set)" : u"", seed, deviceId.value_or(u""), playerId.value_or(u""), success);
}

}  // namespace glyphrun
