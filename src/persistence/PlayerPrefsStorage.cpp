// The preference-store back end.
#include "persistence/PlayerPrefsStorage.h"

#include "engine/DataFolder.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "persistence/StorageDictionary.h"

namespace glyphrun {

namespace {

// Keeps settings, save slots and text files as entries of one shared preference store, with each
// key turned from UTF-16 into UTF-8 on the way in. The setters change entries through Prefs(), and
// Save stamps the times and then flushes. Text files sit among the other entries under a key that
// starts with the storage path, so Clear removes them too.
std::string Key(std::u16string_view key) {
  return engine::Utf16ToUtf8(key);
}

}  // namespace

engine::PreferenceStore& PlayerPrefsStorage::Prefs() {
  return engine::PreferenceStore::Instance();
}

void PlayerPrefsStorage::Save() {
  const std::u16string now = StorageDictionary::TimeToText(DateWrapper::Now());
  // The created time is written only when absent, so later saves leave it alone; after a Clear the
  // next Save sets a new one.
  if (!HasKey(CREATED_TIME_KEY)) SetString(CREATED_TIME_KEY, now);
  SetString(MODIFIED_TIME_KEY, now);
  Prefs().Save();
}

void PlayerPrefsStorage::Clear() {
  Prefs().DeleteAll();
}

bool PlayerPrefsStorage::HasKey(std::u16string_view key) {
  return Prefs().HasKey(Key(key));
}

void PlayerPrefsStorage::DeleteKey(std::u16string_view key) {
  Prefs().DeleteKey(Key(key));
}

std::u16string PlayerPrefsStorage::GetString(std::u16string_view key, std::u16string_view defaultValue) {
  return Prefs().GetString(Key(key), defaultValue);
}

void PlayerPrefsStorage::SetString(std::u16string_view key, std::u16string_view value) {
  Prefs().SetString(Key(key), value);
}

int32_t PlayerPrefsStorage::GetInt(std::u16string_view key, int32_t defaultValue) {
  return Prefs().GetInt(Key(key), defaultValue);
}

void PlayerPrefsStorage::SetInt(std::u16string_view key, int32_t value) {
  Prefs().SetInt(Key(key), value);
}

bool PlayerPrefsStorage::GetBool(std::u16string_view key, bool defaultValue) {
  // The key is checked first so that a stored 0 reads as false even when the default is true.
  if (!HasKey(key)) return defaultValue;
  return GetInt(key, 0) != 0;
}

std::optional<std::u16string> PlayerPrefsStorage::ExportAsString() {
  StorageDictionary slots;
  const int32_t last = GetInt(u"save_file_last_id", 0);
  // The last id is included in the loop, and ids without a record are skipped: with last id 2 and
  // slot 1 deleted, the text holds save_file_0 and save_file_2. Without a last id only slot 0 is
  // tried.
  for (int32_t i = 0; i <= last; ++i) {
    const std::u16string key = u"save_file_" + ToText(i);
    if (HasKey(key)) slots.Set(key, GetString(key, u""));
  }
  return slots.ToJson(true, true);
}

void PlayerPrefsStorage::ImportFromString(std::u16string_view sjson) {
  StorageDictionary read;
  try {
    read = StorageDictionary::FromJson(sjson, StorageDictionary::ReadOrder::StringsFirst);
  } catch (const std::exception& e) {
    Utils::LogError(u"The store text could not be read; nothing was imported: " +
                    engine::Utf8ToUtf16(e.what()));
    return;
  }
  // Clearing waits until the whole text has been read, because it deletes every entry and could
  // not be undone if reading then failed.
  Clear();
  for (const auto& [key, value] : read.entries()) SetValue(key, value);
}

std::u16string PlayerPrefsStorage::GetStoragePath() {
  return engine::Utf8ToUtf16(engine::DataFolder::Path().string());
}

std::vector<std::u16string> PlayerPrefsStorage::ListDir(std::u16string_view /*relDir*/) {
  throw NotImplementedError("ListDir is not implemented by the preference-store back end");
}

std::string PlayerPrefsStorage::FileKey(std::u16string_view relFilename) {
  // The path is part of the key, so files stored under one data folder are not found under
  // another.
  return Key(GetStoragePath() + u"/" + std::u16string(relFilename));
}

bool PlayerPrefsStorage::Exists(std::u16string_view relFilename) {
  return IsValidFileName(relFilename) && Prefs().HasKey(FileKey(relFilename));
}

std::optional<std::u16string> PlayerPrefsStorage::LoadTextFile(std::u16string_view relFilename) {
  // Exists also checks the name, so an invalid name gives the same empty result as a missing file.
  if (!Exists(relFilename)) return std::nullopt;
  return Prefs().GetString(FileKey(relFilename));
}

void PlayerPrefsStorage::SaveTextFile(std::u16string_view relFilename, std::u16string_view text) {
  if (IsValidFileName(relFilename)) Prefs().SetString(FileKey(relFilename), text);
}

void PlayerPrefsStorage::Delete(std::u16string_view relFilename) {
  if (Exists(relFilename)) Prefs().DeleteKey(FileKey(relFilename));
}

engine::DateTime PlayerPrefsStorage::GetModifiedTime(std::u16string_view /*relFilename*/) {
  return StorageDictionary::TimeFromText(GetString(MODIFIED_TIME_KEY, u""));
}

engine::DateTime PlayerPrefsStorage::GetCreatedTime(std::u16string_view /*relFilename*/) {
  return StorageDictionary::TimeFromText(GetString(CREATED_TIME_KEY, u""));
}

}  // namespace glyphrun
