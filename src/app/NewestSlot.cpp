// Loading the newest slot for the command-line runs.
#include "app/NewestSlot.h"

#include "engine/Text.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Localization.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/NewGame.h"
#include "game/quests/QuestController.h"
#include "items/ItemFactory.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"

namespace glyphrun::NewestSlot {

bool StorageLoaded(GameStates& states) {
  using S = GameStates::State;
  if (static_cast<int>(states.CurrentState()) < static_cast<int>(S::StorageLoading)) states.SetState(S::StorageLoading);
  AStorage* storage = SaveFiles::singleton().storage.get();
  if (!storage) return true;
  const AStorage::State state = storage->GetState();
  if (state == AStorage::State::Initializing) return false;
  // Without the cloud the run plays on the local slots, as the error dialog's second choice.
  if (state == AStorage::State::ConnectionError || state == AStorage::State::LoadingError) {
    if (auto* cloud = dynamic_cast<CloudOneStorage*>(storage)) cloud->LoadFromPlayerPrefs();
  }
  return true;
}

bool Ready(GameStates& states) {
  const QuestController* quests = QuestController::singleton();
  const ItemFactory* items = ItemFactory::singleton();
  return states.hasBooted() && quests && MainInstantiator::isLoadingComplete &&
         !(items && !items->HasLoadedAllPrefabs()) && StorageLoaded(states);
}

bool Load(GameStates& states, std::u16string_view flag) {
  // A first start would have chosen its language on the way; these runs skip that screen.
  if (AdditionalSettings::selectedLanguage().empty()) {
    if (Localization* localization = Localization::singleton()) localization->SetLanguage(u"EN");
  }
  // The main menu reads the slots and makes the play objects.
  states.SetState(GameStates::State::MainMenu);
  if (GameSave::selectedSaveFile && !GameSave::selectedSaveFile->IsNew()) {
    try {
      states.LoadSelectedSaveFile();
    } catch (const std::exception& e) {
      // The load's own rule holds: nothing is saved in this run.
      Utils::LogError(std::u16string(flag) + u": the newest slot could not be loaded: " +
                      engine::Utf8ToUtf16(e.what()));
      return false;
    }
  } else {
    PrepareNewGame(states);
  }
  return true;
}

}  // namespace glyphrun::NewestSlot
