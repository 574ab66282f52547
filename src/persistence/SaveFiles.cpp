// The slot list: loading makes a slot the active one.
#include "persistence/SaveFiles.h"

#include "persistence/GameSave.h"

namespace glyphrun {

SaveFiles& SaveFiles::singleton() {
  static SaveFiles files;
  return files;
}

void SaveFiles::LoadSaveFile(const SlotPtr& slot) {
  if (!slot) return;
  GameSave::activeSaveFile = slot;
  GameSave::selectedSaveFile = slot;
}

void SaveFiles::ClearActiveMemory() {
  GameSave::activeSaveFile.reset();
}

void SaveFiles::ResetForTests() {
  SaveFiles& files = singleton();
  files.storage.reset();
  files.slots.clear();
  files.isLoading = false;
  files.initCount = 0;
}

}  // namespace glyphrun
