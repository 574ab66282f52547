// Clearing and filling test storage.
#include "persistence/devtests/TestStorage.h"

#include "engine/Assets.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/Format.h"
#include "persistence/AStorage.h"
#include "persistence/PlayerPrefsStorage.h"

namespace glyphrun {

namespace {

// Loads sample saves from text assets, and empties a storage or refills it from a store text.
// Refilling clears first and then sets the keys named in the text's three type arrays, strings
// before ints before bools.
std::u16string ReadTextAsset(const std::u16string& path) {
  if (path.empty()) return {};
  const std::optional<std::string> text = engine::Assets::LoadText(engine::Utf16ToUtf8(path));
  return text ? engine::Utf8ToUtf16(*text) : std::u16string();
}

}  // namespace

void TestStorage::ReadFields(const engine::TemplateFields& f) {
  firstSave = ReadTextAsset(f.String("firstSave"));
  earlyGameSave = ReadTextAsset(f.String("earlyGameSave"));
}

void TestStorage::ClearStorage(AStorage& storage) {
  const int32_t last = storage.GetInt(u"save_file_last_id", 0);
  // The last id is itself a slot, so the loop includes it: 2 clears slots 0, 1 and 2. With no last
  // id stored, slot 0 is still tried.
  for (int32_t i = 0; i <= last; ++i) {
    const std::u16string key = u"save_file_" + ToText(i);
    if (storage.HasKey(key)) storage.DeleteKey(key);
  }
  storage.DeleteKey(u"save_file_last_id");
  for (std::u16string_view key : {CREATED_TIME_KEY, MODIFIED_TIME_KEY}) {
    if (storage.HasKey(key)) storage.DeleteKey(key);
  }
}

void TestStorage::SetStorageToSJson(AStorage& storage, std::u16string_view text) {
  // This removes just the slots, the last id and the two times; other keys keep their values
  // unless the text sets them.
  ClearStorage(storage);
  if (const auto keys = SlimJson::ParseArray(text, u"STRING_KEYS")) {
    // A listed key without a value is set to an empty string here, whereas
    // StorageDictionary::FromJson skips it.
    for (const std::u16string& key : *keys) storage.SetString(key, SlimJson::Parse(text, key, u""));
  }
  if (const auto keys = SlimJson::ParseArray(text, u"INT_KEYS")) {
    for (const std::u16string& key : *keys) storage.SetInt(key, SlimJson::ParseInt(text, key, 0));
  }
  if (const auto keys = SlimJson::ParseArray(text, u"BOOL_KEYS")) {
    for (const std::u16string& key : *keys) storage.SetBool(key, SlimJson::ParseBool(text, key, false));
  }
}

void TestStorage::ClearPlayerPrefsStorage() {
  PlayerPrefsStorage storage;
  ClearStorage(storage);
}

}  // namespace glyphrun
