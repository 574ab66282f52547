// The cloud back end: the whole store in memory, kept in the cloud-save service's one text
// variable. Local slots from play without the cloud (a preference-store mirror) are merged
// into the cloud's, newest first per slot identity, and numbered anew.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "persistence/AStorage.h"
#include "persistence/CloudSaveService.h"
#include "persistence/PlayerPrefsStorage.h"
#include "persistence/StorageDictionary.h"

namespace glyphrun {

class CloudOneStorage : public AStorage {
 public:
  static constexpr std::u16string_view CREATED_TIME_KEY = u"createdTime";
  static constexpr std::u16string_view MODIFIED_TIME_KEY = u"modifiedTime";

  // Signs in (and loads after it) through the service; this desktop's service is absent.
  explicit CloudOneStorage(
      std::shared_ptr<ICloudSaveService> service = std::make_shared<AbsentCloudSaveService>());

  [[nodiscard]] bool IsBusySaving() override { return isBusySaving; }
  void Save() override;
  // The service loads by itself after signing in.
  void Load() override {}
  void Clear() override;
  // Reads go to the mirror while it holds "save_file_last_id" (and no merge awaits the
  // cloud), else to the store in memory; writes go to both.
  [[nodiscard]] bool HasKey(std::u16string_view key) override;
  void DeleteKey(std::u16string_view key) override;
  [[nodiscard]] std::u16string GetString(std::u16string_view key, std::u16string_view defaultValue) override;
  void SetString(std::u16string_view key, std::u16string_view value) override;
  [[nodiscard]] int32_t GetInt(std::u16string_view key, int32_t defaultValue) override;
  void SetInt(std::u16string_view key, int32_t value) override;
  [[nodiscard]] bool GetBool(std::u16string_view key, bool defaultValue) override;
  void SetBool(std::u16string_view key, bool value) override;
  [[nodiscard]] std::optional<std::u16string> ExportAsString() override;
  // Nothing is saved; a text that does not read changes nothing (logged).
  void ImportFromString(std::u16string_view sjson) override;
  // Empty: a text file's key is "/" and its name, through the same read and write rule.
  [[nodiscard]] std::u16string GetStoragePath() override { return {}; }
  [[nodiscard]] std::vector<std::u16string> ListDir(std::u16string_view relDir) override;
  // The store's keys; nothing while reads go to the mirror.
  [[nodiscard]] std::optional<std::vector<std::u16string>> ListKeys() override;
  [[nodiscard]] bool Exists(std::u16string_view relFilename) override;
  [[nodiscard]] std::optional<std::u16string> LoadTextFile(std::u16string_view relFilename) override;
  void SaveTextFile(std::u16string_view relFilename, std::u16string_view text) override;
  void Delete(std::u16string_view relFilename) override;
  [[nodiscard]] engine::DateTime GetModifiedTime(std::u16string_view relFilename) override;
  [[nodiscard]] engine::DateTime GetCreatedTime(std::u16string_view relFilename) override;
  void StreamingCopy(std::u16string_view, std::u16string_view, const IncludeFilePredicate&) override {}

  void RetrySignIn();
  void RetryLoad();
  // Plays without the cloud: the mirror is made when there is none.
  void LoadFromPlayerPrefs();
  void ConcludeMerge() { currentState = State::Success; }
  void CopyToPlayerPrefs();
  void CopyFromPlayerPrefs();
  // Virtual so that a test double can be signed in.
  [[nodiscard]] virtual bool IsSignedIn() const { return service_->IsSignedIn(); }

  [[nodiscard]] const StorageDictionary& dataDictionary() const { return _dataDictionary; }
  [[nodiscard]] PlayerPrefsStorage* playerPrefsStorage() const { return playerPrefsStorage_.get(); }
  // Whether merged local slots wait for the cloud's confirmation to leave the mirror.
  [[nodiscard]] bool IsMergePending() const { return !mergedLocalKeys_.empty(); }

  bool isBusySaving = false;

 private:
  void OnSaveComplete(bool success);
  void OnLoadComplete(bool success);
  [[nodiscard]] bool ReadsFromMirror();
  // Merges the cloud's slots with the mirror's; the local keys are remembered, not deleted.
  void MergeLocalSlots();
  [[nodiscard]] static std::u16string Renumbered(std::u16string text, int32_t saveId);

  std::shared_ptr<ICloudSaveService> service_;
  StorageDictionary _dataDictionary;
  std::unique_ptr<PlayerPrefsStorage> playerPrefsStorage_;
  int32_t _workId = 0;
  // The mirror's slot keys of a merge the cloud has not confirmed yet.
  std::vector<std::u16string> mergedLocalKeys_;
  std::vector<engine::ScopedSubscription> subscriptions_;
};

}  // namespace glyphrun
