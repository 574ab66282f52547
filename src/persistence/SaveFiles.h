// The save slots. Until saves land there are no stored slots: the list starts empty, a new
// slot becomes the active one when first saved, and loading a slot only makes it active.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "persistence/AStorage.h"

namespace glyphrun {

class SaveFiles {
 public:
  struct SaveFileMeta {
    int32_t saveId = 0;
    std::u16string progressData;
    bool isNew = true;
    [[nodiscard]] bool IsNew() const { return isNew; }
  };
  using SlotPtr = std::shared_ptr<SaveFileMeta>;

  [[nodiscard]] static SaveFiles& singleton();

  std::unique_ptr<AStorage> storage;
  std::vector<SlotPtr> slots;
  bool isLoading = false;
  int32_t initCount = 0;

  // Reads the slot list from the storage (none is stored yet).
  void Init() { ++initCount; }
  void LoadSaveFile(const SlotPtr& slot);
  void ClearActiveMemory();

  static void ResetForTests();
};

}  // namespace glyphrun
