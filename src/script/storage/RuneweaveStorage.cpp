// Script storage: loading with the iteration rule, saving, and the file's JSON form.
#include "script/storage/RuneweaveStorage.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Text.h"
#include "foundation/core/StringCipher.h"
#include "script/AStorage.h"
#include "script/HostLog.h"
#include "script/types/RuneweaveObject.h"
#include "script/types/RuneweaveRuntimeException.h"

namespace Runeweave {

namespace {

using Json = nlohmann::ordered_json;

// One passphrase serves every storage in the process. The local static is built on first use, so
// it does not depend on the order in which other statics are set up.
std::u16string& PassphraseSetting() {
  static std::u16string passphrase(RuneweaveStorage::DEFAULT_PASSPHRASE);
  return passphrase;
}

// The reader builds the document as the plain reader does, but refuses an integer too large
// for 64 bits, which the plain reader would quietly turn into a float.
class StrictReader {
 public:
  explicit StrictReader(Json& root) : dom_(root) {}
  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(Json::number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(Json::number_unsigned_t value) { return dom_.number_unsigned(value); }
  // The parser falls back to a float when an integer does not fit 64 bits, so the number's text
  // tells the two apart: "18446744073709551616" has no point or exponent and throws, while "1e3"
  // is a real float and passes.
  bool number_float(Json::number_float_t value, const Json::string_t& text) {
    if (text.find_first_of(".eE") == Json::string_t::npos) {
      throw std::out_of_range("integer out of range: " + text);
    }
    return dom_.number_float(value, text);
  }
  bool string(Json::string_t& value) { return dom_.string(value); }
  bool binary(Json::binary_t& value) { return dom_.binary(value); }
  bool start_object(std::size_t size) { return dom_.start_object(size); }
  bool key(Json::string_t& value) { return dom_.key(value); }
  bool end_object() { return dom_.end_object(); }
  bool start_array(std::size_t size) { return dom_.start_array(size); }
  bool end_array() { return dom_.end_array(); }
  // The wrapped parser throws here by default, so malformed JSON reaches Load as an exception.
  bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
    return dom_.parse_error(position, token, error);
  }

 private:
  nlohmann::detail::json_sax_dom_parser<Json> dom_;
};

RuneweaveStorage::Primitive ReadValue(const Json& value) {
  switch (value.type()) {
    case Json::value_t::null:
      return Value();
    case Json::value_t::boolean:
      return Value(value.get<bool>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: {
      // Large unsigned values are refused before the signed read below, which would turn those
      // past the int64 range negative. So 2147483647 is accepted and 2147483648 throws.
      if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) {
        throw std::out_of_range("integer out of range");
      }
      const int64_t number = value.get<int64_t>();
      if (number < INT32_MIN || number > INT32_MAX) throw std::out_of_range("integer out of range");
      return Value(static_cast<int32_t>(number));
    }
    case Json::value_t::number_float: {
      const double number = value.get<double>();
      // A double beyond the float range becomes an infinity, as a float conversion does.
      if (std::fabs(number) >= static_cast<double>(FLT_MAX) + 0x1p103) {
        return Value(number < 0 ? -std::numeric_limits<float>::infinity()
                                : std::numeric_limits<float>::infinity());
      }
      // Between FLT_MAX and that point the nearest float is FLT_MAX itself; it is given directly
      // because the value lies outside the range the cast covers.
      if (std::fabs(number) > static_cast<double>(FLT_MAX)) return Value(number < 0 ? -FLT_MAX : FLT_MAX);
      return Value(static_cast<float>(number));
    }
    case Json::value_t::string:
      return Value(engine::Utf8ToUtf16(value.get_ref<const std::string&>()));
    default:
      throw std::invalid_argument("a key holds no primitive value");
  }
}

// Builds a separate result and throws at the first bad group or value, so a caller never receives
// half a file.
RuneweaveStorage::Data ReadData(const Json& data) {
  RuneweaveStorage::Data result;
  for (const auto& [groupName, group] : data.items()) {
    if (!group.is_object()) throw std::invalid_argument("a group is no object");
    RuneweaveStorage::Group& target = result[engine::Utf8ToUtf16(groupName)];
    for (const auto& [key, value] : group.items()) target[engine::Utf8ToUtf16(key)] = ReadValue(value);
  }
  return result;
}

void AppendText(std::string& out, std::u16string_view text) {
  // The JSON library does the quoting and escaping. Characters beyond ASCII stay as they are, and
  // invalid UTF-8 is replaced instead of throwing.
  out += Json(engine::Utf16ToUtf8(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendValue(std::string& out, const Value& value) {
  if (value.IsInt()) {
    out += std::to_string(value.AsInt());
  } else if (value.IsFloat()) {
    const float f = value.AsFloat();
    if (!std::isfinite(f)) {
      out += "null";  // JSON has no form for these
      return;
    }
    char buffer[32];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, f);  // shortest round trip
    std::string number(buffer, written.ptr);
    // Keeps a whole float a float on the next load: 3 is written as "3.0", since a bare "3" would
    // be read back as an int. A form with an exponent, such as "1e+20", already reads as a float.
    if (number.find_first_of(".e") == std::string::npos) number += ".0";
    out += number;
  } else if (value.IsBool()) {
    out += value.AsBool() ? "true" : "false";
  } else if (value.IsString()) {
    AppendText(out, value.AsString());
  } else {
    out += "null";
  }
}

}  // namespace

const std::u16string& RuneweaveStorage::Passphrase() {
  return PassphraseSetting();
}

// Takes effect for the loads and saves that follow; files already written keep the passphrase they
// were enciphered with.
void RuneweaveStorage::SetPassphrase(std::u16string passphrase) {
  PassphraseSetting() = std::move(passphrase);
}

// Nothing is read here; the first access loads the file through EnsureLoaded.
RuneweaveStorage::RuneweaveStorage(AStorage& storage, std::u16string saveId)
    : storage_(storage), saveId_(std::move(saveId)) {}

std::u16string RuneweaveStorage::FilePath(std::u16string_view saveId) {
  return u"Runeweave/save_" + std::u16string(saveId) + u".txt";
}

// Tries 0 to 999 and returns the first number without a file, so a gap left by a deleted save is
// filled first; -1 means all are taken.
int32_t RuneweaveStorage::FindAvailableSaveId(AStorage& storage) {
  for (int32_t id = 0; id < 1000; ++id) {
    if (!storage.Exists(FilePath(engine::Utf8ToUtf16(std::to_string(id))))) return id;
  }
  return -1;
}

// Written by hand so that the values keep their int or float form. One group with one key gives
// "data":{"g":{"k":1}}, with commas placed before every entry but the first.
std::string RuneweaveStorage::ToJson(int32_t iteration, const Data& data) {
  std::string out = "{\"version\":";
  AppendText(out, formatVersion);
  out += ",\"iteration\":" + std::to_string(iteration) + ",\"data\":{";
  bool firstGroup = true;
  for (const auto& [groupName, group] : data) {
    if (!firstGroup) out += ',';
    firstGroup = false;
    AppendText(out, groupName);
    out += ":{";
    bool firstKey = true;
    for (const auto& [key, value] : group) {
      if (!firstKey) out += ',';
      firstKey = false;
      AppendText(out, key);
      out += ':';
      AppendValue(out, value);
    }
    out += '}';
  }
  out += "}}";
  return out;
}

// A file is adopted only when its iteration is higher than the one held. Whatever happens to the
// file, a std::exception included, cachedSave_ holds data afterwards, which the accessors rely on.
void RuneweaveStorage::Load(bool forceReload) {
  if (!forceReload && cachedSave_) return;
  const std::u16string path = FilePath(saveId_);
  std::optional<std::u16string> content;
  try {
    if (storage_.Exists(path)) {
      content = storage_.LoadTextFile(path);
      if (!content) throw std::runtime_error("the file could not be read");
      std::u16string plain;
      // Text that begins with a brace is taken as plain JSON; anything else is deciphered first.
      if (content->starts_with(u"{")) {
        plain = *content;
      } else {
        plain = glyphrun::StringCipher::Decrypt(*content, Passphrase());
      }
      Json root;
      StrictReader reader(root);
      Json::sax_parse(engine::Utf16ToUtf8(plain), &reader);
      if (!root.is_object()) throw std::invalid_argument("the content is no JSON object");
      const auto iteration = root.find("iteration");
      const auto data = root.find("data");
      if (iteration == root.end() || data == root.end()) {
        throw std::invalid_argument("\"iteration\" or \"data\" is missing");
      }
      const Value fileIteration = ReadValue(*iteration);
      if (!fileIteration.IsInt()) throw std::invalid_argument("\"iteration\" is no integer");
      // With iteration 4 in memory, a file at 4 changes nothing even on a forced reload, so
      // unsaved changes stay; a file at 5 replaces them.
      if (fileIteration.AsInt() > iteration_) {
        // The data is read in full before any member changes, so a bad value throws with the old
        // state intact. If "data" is not an object, the iteration is still taken and the save
        // starts empty.
        std::optional<Data> adopted;
        if (data->is_object()) adopted = ReadData(*data);
        iteration_ = fileIteration.AsInt();
        cachedSave_ = std::move(adopted);
        isDirty_ = false;
      }
    }
    if (!cachedSave_) cachedSave_.emplace();
  } catch (const std::exception& error) {
    HostLog::Write(engine::LogSeverity::Error,
                   "Unable to load script storage \"" + engine::Utf16ToUtf8(path) + "\": " + error.what());
    // The next save would replace the unreadable file, so its text is copied aside first. If that
    // fails, saving is blocked. When nothing was read or the text is empty, there is nothing to
    // keep.
    if (content && !content->empty() && !KeepAside(*content)) mustNotOverwrite_ = true;
    if (!cachedSave_) cachedSave_.emplace();
  }
}

// Stores the text exactly as it was loaded, still enciphered if it was. For save 3 the names tried
// are "save_3.unreadable.txt", then "save_3.unreadable-1.txt" and so on. Returns false when no
// copy could be made.
bool RuneweaveStorage::KeepAside(std::u16string_view content) {
  const std::u16string stem = u"Runeweave/save_" + saveId_ + u".unreadable";
  for (int n = 0; n < 1000; ++n) {
    const std::u16string candidate =
        stem + (n == 0 ? u"" : u"-" + engine::Utf8ToUtf16(std::to_string(n))) + u".txt";
    if (storage_.Exists(candidate)) {
      // Loading the same bad file again finds its earlier copy here, so copies do not pile up.
      if (storage_.LoadTextFile(candidate) == std::optional<std::u16string>(std::u16string(content))) {
        keptAsidePath_ = candidate;  // this very content is kept already
        return true;
      }
      continue;
    }
    try {
      storage_.SaveTextFile(candidate, content);
      keptAsidePath_ = candidate;
      HostLog::Write(engine::LogSeverity::Warning,
                     "The unreadable script storage was kept as \"" + engine::Utf16ToUtf8(candidate) + "\".");
      return true;
    } catch (const std::exception& error) {
      HostLog::Write(engine::LogSeverity::Error,
                     std::string("Unable to keep the unreadable script storage: ") + error.what());
      return false;
    }
  }
  HostLog::Write(engine::LogSeverity::Error,
                 "Unable to keep the unreadable script storage: every name is taken.");
  return false;
}

// Every accessor calls this before it dereferences cachedSave_.
void RuneweaveStorage::EnsureLoaded() {
  if (!cachedSave_) Load(false);
}

RuneweaveStorage::Primitive RuneweaveStorage::Get(std::u16string_view group, std::u16string_view key,
                                                  const Primitive& fallback) {
  EnsureLoaded();
  const Group* found = cachedSave_->Find(group);
  const Primitive* value = found ? found->Find(key) : nullptr;
  return value ? *value : fallback;
}

bool RuneweaveStorage::Exists(std::u16string_view group, std::u16string_view key) {
  EnsureLoaded();
  const Group* found = cachedSave_->Find(group);
  return found && found->Find(key);
}

void RuneweaveStorage::Set(const std::u16string& group, const std::u16string& key, Primitive value) {
  EnsureLoaded();
  // Checked before the cache is touched, so a refused value neither creates a group nor marks the
  // save dirty.
  if (!value.IsInt() && !value.IsFloat() && !value.IsBool() && !value.IsString()) {
    throw RuneweaveRuntimeException(u"Storage only supports primitives (int, float, string, bool)");
  }
  (*cachedSave_)[group][key] = std::move(value);
  isDirty_ = true;
}

void RuneweaveStorage::Delete(std::u16string_view group, std::u16string_view key) {
  EnsureLoaded();
  Group* found = cachedSave_->Find(group);
  // Only a real removal marks the save dirty. The group itself stays, even when its last key is
  // gone.
  if (found && found->Erase(key)) isDirty_ = true;
}

// A missing group or key counts from 0, so the first increment by 5 stores and returns 5. A float
// is refused like any other value that is not an int.
int32_t RuneweaveStorage::Increment(const std::u16string& group, const std::u16string& key, int32_t amount) {
  EnsureLoaded();
  Group* found = cachedSave_->Find(group);
  const Primitive* current = found ? found->Find(key) : nullptr;
  int32_t start = 0;
  if (current) {
    if (!current->IsInt()) {
      throw RuneweaveRuntimeException(u"Storage cannot increment key \"" + key +
                                      u"\" because it is not an integer");
    }
    start = current->AsInt();
  }
  // Adding as unsigned makes overflow wrap instead of being undefined: 2147483647 plus 1 gives
  // -2147483648.
  const auto sum = static_cast<int32_t>(static_cast<uint32_t>(start) + static_cast<uint32_t>(amount));
  (*cachedSave_)[group][key] = Value(sum);
  isDirty_ = true;
  return sum;
}

// The names are copied, so a caller may set or delete keys while going through the list.
std::vector<std::u16string> RuneweaveStorage::Keys(const std::u16string& group) {
  EnsureLoaded();
  std::vector<std::u16string> keys;
  for (const auto& entry : (*cachedSave_)[group]) keys.push_back(entry.first);
  return keys;
}

void RuneweaveStorage::Save() {
  // Passes a copy of the cache, so a save that throws leaves the cached data and the dirty mark as
  // they were.
  if (isDirty_) Save(cachedSave_);
}

void RuneweaveStorage::Save(std::optional<Data> data) {
  const std::u16string path = FilePath(saveId_);
  // Comes before both branches, so the file is neither overwritten nor deleted while its content
  // exists nowhere else.
  if (mustNotOverwrite_) {
    throw std::runtime_error("Script storage \"" + engine::Utf16ToUtf8(path) +
                             "\" could not be read or kept aside; it is not replaced.");
  }
  if (data && !data->empty()) {
    // The file gets the next iteration, which is what lets another holder of the same save see it
    // as newer. The members below change only after the write succeeds, so a retry uses the same
    // number.
    const int32_t next = static_cast<int32_t>(static_cast<uint32_t>(iteration_) + 1u);
    const std::u16string json = engine::Utf8ToUtf16(ToJson(next, *data));
    // useEncryption_ is always set: every write is enciphered.
    storage_.SaveTextFile(path, useEncryption_ ? glyphrun::StringCipher::Encrypt(json, Passphrase()) : json);
    iteration_ = next;
    cachedSave_ = std::move(data);
  } else {
    // Empty data is stored as no file at all. The iteration is not reset, so a later save
    // continues counting from it.
    if (storage_.Exists(path)) storage_.Delete(path);
    cachedSave_.emplace();
  }
  isDirty_ = false;
}

}  // namespace Runeweave
