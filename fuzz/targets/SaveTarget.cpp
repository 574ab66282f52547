// A save folder: the input as "primary_save.txt" as the game writes it (each slot's progress
// enciphered), read by the desktop back end, which deciphers and checks every slot and falls
// back to the history, the slot registry read from it, every slot that reads deciphered and
// loaded into the game (so each section's reader sees its text), and the input read as a version.
#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "content/quests/CustomQuestsController.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "events/EventController.h"
#include "foundation/DateWrapper.h"
#include "foundation/SaveLoading.h"
#include "foundation/core/FormatError.h"
#include "foundation/Features.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/TreasureFactory.h"
#include "items/cosmetics/CosmeticController.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/ProgressSections.h"
#include "persistence/SaveFiles.h"
#include "persistence/StorageDictionary.h"
#include "persistence/progress/GoalController.h"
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

// The copy history of a version already made today, so no input writes a new copy and the
// preferences behind it; the copy itself is an empty file, which the fallback tries and refuses.
void RecentHistory(const std::filesystem::path& folder) {
  static const bool once = [] {
    engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
    prefs.SetInt(DesktopFileStorage::HISTORICAL_LAST_NUMBER_KEY, 1);
    prefs.SetString(DesktopFileStorage::HISTORICAL_VERSION_KEY, Features::VERSION.ToString());
    prefs.SetString(DesktopFileStorage::HISTORICAL_DATE_KEY, StorageDictionary::TimeToText(DateWrapper::Now()));
    prefs.Save();
    return true;
  }();
  (void)once;
  std::ofstream(folder / "historical_1.txt.backup", std::ios::binary).flush();
}

}  // namespace

void Save(std::span<const uint8_t> input) {
  (void)Version::FromString(Text(input));

  const std::filesystem::path& folder = FreshScratchFolder();
  std::ofstream(folder / DesktopFileStorage::PRIMARY_FILE, std::ios::binary) << Bytes(input);
  RecentHistory(folder);
  Forget();
  SaveFiles& files = SaveFiles::singleton();
  files.storage = std::make_shared<DesktopFileStorage>(folder);
  files.storage->Load();
  files.Init();
  const std::vector<SaveFiles::SlotPtr> slots = files.GetDirectory();
  // Most inputs hold no slot that reads: the owners are made only for one that does.
  if (std::any_of(slots.begin(), slots.end(), [](const SaveFiles::SlotPtr& slot) { return !slot->damaged; })) {
    MakeOwners();
    for (const SaveFiles::SlotPtr& slot : slots) {
      if (slot->damaged) continue;
      try {
        files.LoadSaveFile(slot);
      } catch (const FormatError&) {
        // A failed load is reported to the caller; the game then saves nothing over it.
      }
      SaveLoading::isLoading = false;
    }
    // Emptied, not destroyed: the world frees what is destroyed at a frame's end, and no frame runs.
    engine::World::Reset();
  }
  Forget();
}

}  // namespace glyphrun::fuzz
