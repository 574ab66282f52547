// The save facade the state machine calls: it refuses saves that come too early in a new
// game or in the booth mode, saves the running game as a new record under the one slot name,
// remembers the selected and the active slot, and selects and clears slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "persistence/SaveFiles.h"

namespace glyphrun {

class GameSave {
 public:
  static constexpr std::u16string_view SAVE_FILE_NAME = u"Primary Game";
  // Which back end InitStorageType makes: the desktop's files, or the phone platform's cloud
  // (absent on this desktop: its connection-error dialog, then play on the local mirror).
  enum class StorageType { File, Cloud };

  static inline SaveFiles::SlotPtr& selectedSaveFile = SaveSlots::selectedSaveFile;
  static inline SaveFiles::SlotPtr& activeSaveFile = SaveSlots::activeSaveFile;
  static inline StorageType storageType = StorageType::File;
  // Saves asked for in this run, the refused ones too.
  static inline int32_t saveCount = 0;

  // The new record, or nothing when the save is refused. The running game is written and
  // enciphered before the active slot it replaces is deleted, so an owner that raises loses
  // nothing; the new record keeps the active slot's unique id.
  static SaveFiles::SlotPtr Save();
  // Saves and returns the new record's enciphered progress data; empty when refused.
  [[nodiscard]] static std::u16string CopyProgressData();
  // Once: the back end of storageType (the files over the data folder after the migration
  // check, or the cloud); the storage-loading state then loads it.
  static void InitStorageType();
  // The newest slot that reads; else the newest damaged one, so that Play asks before a new
  // game goes over it; else a new record.
  static void SelectTopSaveFile();
  static void RestartProgress();
  static void ClearAllSaveFiles();
  [[nodiscard]] static bool HasDemoSessionInMemory();
  static void SetDemoSessionHasProgress(bool value) { demoSessionHasProgress_ = value; }
  [[nodiscard]] static bool demoSessionHasProgress() { return demoSessionHasProgress_; }

  static void ResetForTests();

 private:
  static inline bool demoSessionHasProgress_ = false;
};

}  // namespace glyphrun
