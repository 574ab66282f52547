// Component types of saves, settings and language choice, by the names templates use.
#include "persistence/PersistenceComponents.h"

#include "engine/ComponentRegistry.h"
#include "persistence/CheatUnlockRuneweave.h"
#include "persistence/CodeRedemptionScreen.h"
#include "persistence/CodeRedemptionServices.h"
#include "persistence/LanguageSelectionScreen.h"
#include "persistence/MainMenuOptions.h"
#include "persistence/SaveFilesDeleteConfirmationDialog.h"
#include "persistence/SaveFilesRow.h"
#include "persistence/SaveFilesScreen.h"
#include "persistence/SettingsScreen.h"
#include "persistence/SettingsToggleButton.h"
#include "persistence/UISaveState.h"

namespace glyphrun {

void RegisterPersistenceComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LanguageSelectionScreen>("LanguageSelectionScreen");
  ComponentRegistry::Register<SettingsScreen>("SettingsScreen");
  ComponentRegistry::Register<SettingsToggleButton>("SettingsToggleButton");
  ComponentRegistry::Register<MainMenuOptions>("MainMenuOptions");
  ComponentRegistry::Register<SaveFilesScreen>("SaveFilesScreen");
  ComponentRegistry::Register<SaveFilesRow>("SaveFilesRow");
  ComponentRegistry::Register<SaveFilesDeleteConfirmationDialog>("SaveFilesDeleteConfirmationDialog");
  ComponentRegistry::Register<CodeRedemptionScreen>("CodeRedemptionScreen");
  ComponentRegistry::Register<CodeRedemptionServices>("CodeRedemptionServices");
  ComponentRegistry::Register<CheatUnlockRuneweave>("CheatUnlockRuneweave");
  ComponentRegistry::Register<FullScreenToggle>("FullScreenToggle");
}

}  // namespace glyphrun
