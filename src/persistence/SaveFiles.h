// The registry of the save slots that the storage back end holds: read at start-up, kept in
// memory, a new slot written at each save, one slot loaded back into the running game,
// slots deleted and listed newest first. Each slot's record carries a summary and the
// enciphered progress data, in which every owner of the game writes its own section.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "foundation/SaveFileMeta.h"
#include "persistence/AStorage.h"
#include "persistence/screens/SaveSlots.h"

namespace glyphrun {

class SaveFiles final : public SaveSlots {
 public:
  using SaveFileMeta = glyphrun::SaveFileMeta;
  using SlotPtr = SaveSlots::SlotPtr;

  static constexpr std::u16string_view LAST_ID_KEY = u"save_file_last_id";
  static constexpr const char* DEVICE_ID_KEY = "_deviceId";

  [[nodiscard]] static SaveFiles& singleton();
  // The pass phrase of the progress data (a build setting).
  [[nodiscard]] static std::u16string_view Passphrase();
  [[nodiscard]] static std::u16string KeyFor(std::u16string_view saveId) {
    return u"save_file_" + std::u16string(saveId);
  }

  std::map<std::u16string, SlotPtr, std::less<>> saveFilesDict;
  std::vector<SlotPtr> saveFiles;
  // Shared, so the script machine can hold the same back end as its file store.
  std::shared_ptr<AStorage> storage;
  static inline std::u16string deviceId;

  // Reads every slot from the back end (to what is in memory) and settles the device id. A
  // slot that does not read (SlotFault) is registered as damaged, logged, and stays stored.
  void Init();
  // Why the record stored under a slot key cannot be loaded, or nothing when it can: the
  // record must read with known keys only and carry its own id, and its progress data
  // must decipher to a well-formed text of known sections. Names the slot, never its content.
  [[nodiscard]] static std::optional<std::u16string> SlotFault(std::u16string_view key,
                                                               std::u16string_view record);
  // The first slot of a store that cannot be loaded, or a key that only a damaged slot key
  // or last id would be; nothing when the whole store reads.
  [[nodiscard]] static std::optional<std::u16string> StoreFault(const StorageDictionary& store);
  [[nodiscard]] bool HasDamaged() const;
  // Deletes the damaged slots from memory and the back end: the player chose a new game over them.
  void DiscardDamaged() override;
  [[nodiscard]] int32_t GetLastSaveId();
  // The record stored under the id, or nothing. Raises FormatError for a malformed record.
  [[nodiscard]] SlotPtr ReadFile(std::u16string_view saveId);
  // Refuses (logged) a second record with the same id.
  void AddSaveFile(const SlotPtr& saveFile);
  static void InitDeviceId(std::optional<std::u16string> idFromStorage);
  // Stamps the device id when the record has none and stores it (the back end's Save is the caller's).
  void WriteFile(SaveFileMeta& saveFile);
  [[nodiscard]] int32_t GetNewSaveId();
  // A new slot from the running game, registered and stored; the back end's Save is the caller's.
  SlotPtr SaveCurrentState(std::u16string_view name, std::u16string_view uniqueId, bool isDebugFile);
  // The record of the running game without its id, name and identity: the summary and the
  // enciphered progress data. Raises whatever an owner's Serialize raises.
  [[nodiscard]] SlotPtr PrepareCurrentState(bool isDebugFile);
  // Gives a prepared record its id, name and identity, registers and stores it.
  SlotPtr RegisterState(const SlotPtr& record, std::u16string_view name, std::u16string_view uniqueId);
  [[nodiscard]] static std::u16string SerializeProgressData();

  // Loads a slot's progress into the running game; a damaged slot is refused (CipherError
  // naming it) before anything is touched. A failure hands the stored progress data
  // to the crash report and goes on to the caller, leaving SaveLoading::isLoading set (no more saves).
  void LoadSaveFile(const SlotPtr& saveFile) override;
  bool LoadSaveFile(std::u16string_view saveId);
  void LoadSaveFileSJson(std::u16string_view sjson);
  void ClearActiveMemory();

  [[nodiscard]] bool HasSaveFileWithId(std::u16string_view saveId) const {
    return saveFilesDict.contains(saveId);
  }
  [[nodiscard]] SlotPtr GetSaveFileWithId(std::u16string_view saveId) const;
  void Delete(std::u16string_view saveId);
  void DeleteAllSaves();
  [[nodiscard]] SlotPtr GetSaveFileWithName(std::u16string_view fileName) const;
  [[nodiscard]] bool HasSaveFileWithName(std::u16string_view fileName) const;
  bool LoadSaveFileWithName(std::u16string_view fileName);
  void DeleteSaveFileWithName(std::u16string_view fileName);
  void MoveUp(const SlotPtr& saveFile);
  void MoveDown(const SlotPtr& saveFile);
  [[nodiscard]] const std::vector<SlotPtr>& GetDirectory() const { return saveFiles; }
  // The non-debug slots, newest first (damaged ones too); slots saved at the same time keep
  // their registry order.
  [[nodiscard]] std::vector<SlotPtr> GetSorted() const override;

  // What the save menus ask.
  void DeleteAndStore(std::u16string_view saveId) override;
  void SelectTopSaveFile() override;
  void ClearAllSaveFiles() override;
  [[nodiscard]] bool HasDemoSessionInMemory() const override;
  [[nodiscard]] std::optional<std::u16string> ExportStore() override;
  bool ImportStore(const std::u16string& text) override;
  [[nodiscard]] bool IsStorageBusySaving() const override;
  bool ConcludeStorageMerge() override;
  void RetryCloudSignIn() override;
  [[nodiscard]] bool IsCloudSignedIn() const override;

  static void ResetForTests();

 private:
  // The slot ids stored up to the last id, ascending: from the back end's key list when it
  // has one, so a damaged last id does not make the walk endless.
  [[nodiscard]] std::vector<int32_t> StoredIdsUpTo(int32_t last);
  void SwapWithNext(size_t index);
};

}  // namespace glyphrun
