// A save folder: the input as "primary_save.txt", read by the desktop back end, the slot
// registry read from it, every slot with plain progress data loaded into the game (so each
// section's reader sees its text), and the input read as a version.
#include <fstream>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "content/CustomQuestsController.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/StringCipher.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/TreasureFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/GoalController.h"
#include "persistence/ProgressSections.h"
#include "persistence/SaveFiles.h"
#include "persistence/progress/TalentTreeController.h"
#include "foundation/Version.h"
#include "persistence/progress/XPController.h"
#include "script/bindings/ZidaRaderController.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"

namespace glyphrun::fuzz {
namespace {

// The owners of the sections that the start-up makes as objects of the world; the others are
// class-wide and always there.
void MakeOwners() {
  engine::GameObject* object = engine::World::Get().CreateGameObject("FuzzedSaveOwners");
  object->AddComponent<QuestController>();
  object->AddComponent<Inventory>();
  object->AddComponent<CosmeticController>();
  object->AddComponent<TreasureFactory>();
  object->AddComponent<XPController>();
  object->AddComponent<UtilityBeltKeyShortcuts>();
  object->AddComponent<EventController>();
  object->AddComponent<CustomQuestsController>();
  object->AddComponent<GoalController>();
  object->AddComponent<TalentTreeController>();
  object->AddComponent<ZidaRaderController>();
}

void Forget() {
  GameSave::ResetForTests();
  SaveFiles::ResetForTests();
  ProgressSections::ResetForTests();
}

}  // namespace

void Save(std::span<const uint8_t> input) {
  (void)Version::FromString(Text(input));

  const std::filesystem::path& folder = FreshScratchFolder();
  std::ofstream(folder / "primary_save.txt", std::ios::binary) << Bytes(input);
  Forget();
  SaveFiles& files = SaveFiles::singleton();
  files.storage = std::make_shared<DesktopFileStorage>(folder);
  files.storage->Load();
  files.Init();
  MakeOwners();
  const std::vector<SaveFiles::SlotPtr> slots = files.GetDirectory();
  for (const SaveFiles::SlotPtr& slot : slots) {
    if (slot->encrypted) continue;  // deciphering is the cipher's own test
    try {
      files.LoadSaveFile(slot);
    } catch (const FormatError&) {
      // A failed load is reported to the caller; the game then saves nothing over it.
    }
    files.isLoading = false;
  }
  // Emptied, not destroyed: the world frees what is destroyed at a frame's end, and no frame runs.
  engine::World::Reset();
  Forget();
}

}  // namespace glyphrun::fuzz
