// Component types of saves, settings and language choice, by the names templates use.
#include "persistence/PersistenceComponents.h"

#include "engine/ComponentRegistry.h"
#include "persistence/CodeRedemptionScreen.h"
#include "persistence/LanguageSelectionScreen.h"
#include "persistence/MainMenuOptions.h"
#include "persistence/SaveFilesScreen.h"
#include "persistence/SettingsScreen.h"
#include "persistence/UISaveState.h"

namespace glyphrun {

void RegisterPersistenceComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<LanguageSelectionScreen>("LanguageSelectionScreen");
  ComponentRegistry::Register<SettingsScreen>("SettingsScreen");
  ComponentRegistry::Register<MainMenuOptions>("MainMenuOptions");
  ComponentRegistry::Register<SaveFilesScreen>("SaveFilesScreen");
  ComponentRegistry::Register<CodeRedemptionScreen>("CodeRedemptionScreen");
  ComponentRegistry::Register<FullScreenToggle>("FullScreenToggle");
}

}  // namespace glyphrun
