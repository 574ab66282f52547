// The save facade.
#include "persistence/GameSave.h"

#include <algorithm>

#include "foundation/Utils.h"
#include "game/GameConfig.h"
#include "game/quests/ProgressFlags.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GeneralPatches.h"

namespace glyphrun {

// Decides whether the running game may be saved, puts its new record in place of the active slot,
// and keeps the selected and active slots in step with what the slot list holds. InitStorageType
// has to come before the first save that should last: Save and ClearAllSaveFiles write through the
// storage when it is set and otherwise change memory alone. The two slot pointers are static and
// shared with SaveSlots, so changing them here changes them for its users too.
SaveFiles::SlotPtr GameSave::Save() {
  ++saveCount;
  const GameConfig* config = GameConfig::singleton();
  if (config && config->expoBoothMode()) return nullptr;
  if ((config && config->IsVLRPG() && !ProgressFlags::GetFlag(u"show_stone")) ||
      (config && config->IsTidemark() && !ProgressFlags::GetFlag(u"show_locations"))) {
    Utils::Log(u"Will not save progress. Too soon.");
    return nullptr;
  }
  SaveFiles& files = SaveFiles::singleton();
  const SaveFiles::SlotPtr record = files.PrepareCurrentState(false);
  std::u16string uniqueId;
  // A debug slot, or one without a save id, is left in the list. Its unique id is not carried over
  // either, so RegisterState gets an empty one.
  if (activeSaveFile && !activeSaveFile->saveId.empty() && !activeSaveFile->isDebug) {
    uniqueId = activeSaveFile->uniqueId;
    files.Delete(std::u16string(activeSaveFile->saveId));
  }
  files.RegisterState(record, SAVE_FILE_NAME, uniqueId);
  selectedSaveFile = record;
  activeSaveFile = record;
  if (files.storage) files.storage->Save();
  Utils::LogIfEditor(u"[Save] " + record->ToString());
  return record;
}

std::u16string GameSave::CopyProgressData() {
  const SaveFiles::SlotPtr record = Save();
  return record ? record->progressData : std::u16string();
}

void GameSave::InitStorageType() {
  SaveFiles& files = SaveFiles::singleton();
  // A second call keeps the back end already made, even if storageType has changed since.
  if (files.storage) return;
  if (storageType == StorageType::Cloud) {
    files.storage = std::make_shared<CloudOneStorage>();
    return;
  }
  files.storage = std::make_shared<DesktopFileStorage>();
  GeneralPatches::PreStorageLoad(*files.storage);
}

void GameSave::SelectTopSaveFile() {
  const std::vector<SaveFiles::SlotPtr> sorted = SaveFiles::singleton().GetSorted();
  const auto readable = std::find_if(sorted.begin(), sorted.end(),
                                     [](const SaveFiles::SlotPtr& slot) { return !slot->damaged; });
  // The order is newest first: with damaged, readable, readable, the second is taken. With two
  // damaged slots the first is taken, and with no slots a fresh record keeps the pointer from
  // being null.
  selectedSaveFile = readable != sorted.end() ? *readable
                     : sorted.empty()         ? std::make_shared<SaveFiles::SaveFileMeta>()
                                              : sorted.front();
}

void GameSave::RestartProgress() {
  SaveFiles& files = SaveFiles::singleton();
  files.DeleteSaveFileWithName(SAVE_FILE_NAME);
  files.ClearActiveMemory();
  activeSaveFile.reset();
  selectedSaveFile = std::make_shared<SaveFiles::SaveFileMeta>();
  demoSessionHasProgress_ = false;
}

void GameSave::ClearAllSaveFiles() {
  SaveFiles& files = SaveFiles::singleton();
  files.ClearActiveMemory();
  files.DeleteAllSaves();
  if (files.storage) {
    files.storage->Clear();
    files.storage->Save();
  }
  SelectTopSaveFile();
  demoSessionHasProgress_ = false;
}

bool GameSave::HasDemoSessionInMemory() {
  const GameConfig* config = GameConfig::singleton();
  return config && config->expoBoothMode() && demoSessionHasProgress_;
}

void GameSave::ResetForTests() {
  selectedSaveFile.reset();
  activeSaveFile.reset();
  saveCount = 0;
  storageType = StorageType::File;
  demoSessionHasProgress_ = false;
  SaveFiles::ResetForTests();
}

}  // namespace glyphrun
