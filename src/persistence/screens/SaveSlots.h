// What the save menus ask of the saves: the slots newest first and what becomes of them, the
// store as text for export and import, and the back end's state. The saves' registry fills
// it when it is made; until then there is nothing to ask and the menus see no slots.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/SaveFileMeta.h"

namespace glyphrun {

class SaveSlots {
 public:
  using SlotPtr = std::shared_ptr<SaveFileMeta>;

  // The slot the menus chose, and the one the running game was loaded from or saved to.
  static inline SlotPtr selectedSaveFile;
  static inline SlotPtr activeSaveFile;

  // The registry, or nothing before it is made.
  [[nodiscard]] static SaveSlots* Get() { return current_; }

  SaveSlots(const SaveSlots&) = delete;
  SaveSlots& operator=(const SaveSlots&) = delete;

  // The non-debug slots, newest first (damaged ones too).
  [[nodiscard]] virtual std::vector<SlotPtr> GetSorted() const = 0;
  virtual void LoadSaveFile(const SlotPtr& saveFile) = 0;
  // Deletes the slot and saves the back end.
  virtual void DeleteAndStore(std::u16string_view saveId) = 0;
  virtual void DiscardDamaged() = 0;
  virtual void SelectTopSaveFile() = 0;
  virtual void ClearAllSaveFiles() = 0;
  [[nodiscard]] virtual bool HasDemoSessionInMemory() const = 0;

  // The whole store as text, when the back end can give it.
  [[nodiscard]] virtual std::optional<std::u16string> ExportStore() = 0;
  // Replaces the store with a complete store text and reads its slots again; false, with
  // nothing touched, when there is no back end or the text is no complete store.
  virtual bool ImportStore(const std::u16string& text) = 0;
  [[nodiscard]] virtual bool IsStorageBusySaving() const = 0;
  // Ends a merge of the cloud's and the local slots that waits for the player: true when one waited.
  virtual bool ConcludeStorageMerge() = 0;
  virtual void RetryCloudSignIn() = 0;
  [[nodiscard]] virtual bool IsCloudSignedIn() const = 0;

 protected:
  SaveSlots() { current_ = this; }
  virtual ~SaveSlots() {
    if (current_ == this) current_ = nullptr;
  }

 private:
  static inline SaveSlots* current_ = nullptr;
};

}  // namespace glyphrun
