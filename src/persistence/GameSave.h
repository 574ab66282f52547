// The save facade: the selected and the active slot, saving, the storage back end and the
// booth demo's progress. Until saves land a save writes nothing; it is counted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "persistence/SaveFiles.h"

namespace glyphrun {

class GameSave {
 public:
  static inline SaveFiles::SlotPtr selectedSaveFile;
  static inline SaveFiles::SlotPtr activeSaveFile;
  // Saves made in this run.
  static inline int32_t saveCount = 0;

  // Saves the active slot (a selected new slot becomes active) and returns it; none without a slot.
  static SaveFiles::SlotPtr Save();
  // Saves and returns the slot's progress data; empty without a slot.
  [[nodiscard]] static std::u16string CopyProgressData();
  // Creates the storage back end once.
  static void InitStorageType();
  // The newest slot, or a new empty one when there is none.
  static void SelectTopSaveFile();
  // Deletes the active slot, clears the memory and selects a new empty slot.
  static void RestartProgress();
  [[nodiscard]] static bool HasDemoSessionInMemory();
  static void SetDemoSessionHasProgress(bool value) { demoSessionHasProgress_ = value; }

  static void ResetForTests();

 private:
  static inline bool demoSessionHasProgress_ = false;
};

}  // namespace glyphrun
