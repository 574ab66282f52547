// Component types of saves, settings and language choice, by the names templates use.
#include "persistence/PersistenceComponents.h"

#include "engine/ComponentRegistry.h"
#include "persistence/GoalFamilies.h"
#include "persistence/screens/GoalWidgets.h"
#include "persistence/screens/CheatUnlockRuneweave.h"
#include "persistence/screens/CodeRedemptionScreen.h"
#include "services/CodeRedemptionServices.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/screens/MainMenuOptions.h"
#include "persistence/screens/SaveFilesDeleteConfirmationDialog.h"
#include "persistence/screens/SaveFilesRow.h"
#include "persistence/screens/SaveFilesScreen.h"
#include "persistence/screens/SettingsScreen.h"
#include "persistence/progress/TalentTreeController.h"
#include "persistence/screens/TalentTreeScreen.h"
#include "persistence/screens/SettingsToggleButton.h"
#include "persistence/UISaveState.h"
#include "persistence/progress/XPController.h"
#include "services/tools/DevTools.h"
#if GLYPHRUN_DEV_TOOLS
#include "persistence/devtests/TestStorage.h"
#endif

namespace glyphrun {

// Ties each component type of this area to the string under which templates ask for it, by one
// Register call per type. The calls share no local state and return nothing to the caller. The
// strings are spelled out by hand, so renaming a class leaves its template name alone, and
// changing a string breaks the templates that still use the old one.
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
  // This type has no include named after it above; it comes in through one of the other headers,
  // as do GoalController, TalentSlot and TalentDescriptionBubble. Dropping an include that looks
  // unneeded can therefore break a line further down.
  ComponentRegistry::Register<FullScreenToggle>("FullScreenToggle");
  ComponentRegistry::Register<XPController>("XPController");
  ComponentRegistry::Register<TalentTreeController>("TalentTreeController");
  ComponentRegistry::Register<TalentTreeScreen>("TalentTreeScreen");
  ComponentRegistry::Register<GoalController>("GoalController");
  // The goal types are registered one by one, so a new one needs its own line here before
  // templates can name it.
  ComponentRegistry::Register<AetherTalismanGoals>("AetherTalismanGoals");
  ComponentRegistry::Register<BladeOfGodGoals>("BladeOfGodGoals");
  ComponentRegistry::Register<CrusaderShieldGoals>("CrusaderShieldGoals");
  ComponentRegistry::Register<CultMaskGoals>("CultMaskGoals");
  ComponentRegistry::Register<FireTalismanGoals>("FireTalismanGoals");
  ComponentRegistry::Register<SkeletonArmGoals>("SkeletonArmGoals");
  ComponentRegistry::Register<MaxBaseItemGoals>("MaxBaseItemGoals");
  ComponentRegistry::Register<StaffGoals>("StaffGoals");
  ComponentRegistry::Register<WandGoals>("WandGoals");
  ComponentRegistry::Register<UniqueFoesGoalUI>("UniqueFoesGoalUI");
  ComponentRegistry::Register<AllRunesGoalUI>("AllRunesGoalUI");
  ComponentRegistry::Register<TalentSlot>("TalentSlot");
  ComponentRegistry::Register<TalentDescriptionBubble>("TalentDescriptionBubble");
#if GLYPHRUN_DEV_TOOLS
  // The condition must match the one around the include of TestStorage.h, or the type would be
  // unknown here. A GLYPHRUN_DEV_TOOLS that is 0 or undefined leaves the name unregistered.
  ComponentRegistry::Register<TestStorage>("TestStorage");
#endif
}

}  // namespace glyphrun
