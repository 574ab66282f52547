// The save facade.
#include "persistence/GameSave.h"

#include "game/GameConfig.h"
#include "persistence/LocalStorage.h"

namespace glyphrun {

SaveFiles::SlotPtr GameSave::Save() {
  if (!activeSaveFile) activeSaveFile = selectedSaveFile;
  if (!activeSaveFile) return nullptr;
  if (activeSaveFile->isNew) {
    activeSaveFile->isNew = false;
    SaveFiles::singleton().slots.push_back(activeSaveFile);
  }
  ++saveCount;
  return activeSaveFile;
}

std::u16string GameSave::CopyProgressData() {
  const SaveFiles::SlotPtr slot = Save();
  return slot ? slot->progressData : std::u16string();
}

void GameSave::InitStorageType() {
  SaveFiles& files = SaveFiles::singleton();
  if (!files.storage) files.storage = std::make_unique<LocalStorage>();
}

void GameSave::SelectTopSaveFile() {
  SaveFiles& files = SaveFiles::singleton();
  SaveFiles::SlotPtr top;
  for (const SaveFiles::SlotPtr& slot : files.slots) {
    if (slot && (!top || slot->saveId > top->saveId)) top = slot;
  }
  if (!top) {
    top = std::make_shared<SaveFiles::SaveFileMeta>();
    top->saveId = static_cast<int32_t>(files.slots.size());
  }
  selectedSaveFile = top;
}

void GameSave::RestartProgress() {
  SaveFiles& files = SaveFiles::singleton();
  if (activeSaveFile) std::erase(files.slots, activeSaveFile);
  files.ClearActiveMemory();
  selectedSaveFile = std::make_shared<SaveFiles::SaveFileMeta>();
  selectedSaveFile->saveId = static_cast<int32_t>(files.slots.size());
}

bool GameSave::HasDemoSessionInMemory() {
  const GameConfig* config = GameConfig::singleton();
  return config && config->expoBoothMode() && demoSessionHasProgress_;
}

void GameSave::ResetForTests() {
  selectedSaveFile.reset();
  activeSaveFile.reset();
  saveCount = 0;
  demoSessionHasProgress_ = false;
  SaveFiles::ResetForTests();
}

}  // namespace glyphrun
