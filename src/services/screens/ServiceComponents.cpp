// Component types of the online services and developer tools, by the names templates use.
#include "services/screens/ServiceComponents.h"

#include "engine/ComponentRegistry.h"
#include "services/dev/DestroyPeriodicPlayerPrefs.h"
#include "services/dev/TrackBuffDamageForBalance.h"
#include "services/screens/DevicePerformanceGUI.h"
#include "services/screens/ExportChoiceDialog.h"
#include "services/screens/ExportResultDialog.h"
#include "services/screens/GuiScreenInfo.h"
#include "services/screens/ImportFailedDialog.h"
#include "services/screens/ImportInputDialog.h"
#include "services/screens/LocationLeaderboardScreen.h"
#include "services/screens/QuickCheats.h"

namespace glyphrun {

void RegisterServiceComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<DevicePerformanceGUI>("DevicePerformanceGUI");
  ComponentRegistry::Register<GuiScreenInfo>("GuiScreenInfo");
  ComponentRegistry::Register<DestroyPeriodicPlayerPrefs>("DestroyPeriodicPlayerPrefs");
  ComponentRegistry::Register<TrackBuffDamageForBalance>("TrackBuffDamageForBalance");
  ComponentRegistry::Register<LocationLeaderboardScreen>("LocationLeaderboardScreen");
  ComponentRegistry::Register<QuickCheats>("QuickCheats");
  ComponentRegistry::Register<ExportChoiceDialog>("ExportChoiceDialog");
  ComponentRegistry::Register<ExportResultDialog>("ExportResultDialog");
  ComponentRegistry::Register<ImportInputDialog>("ImportInputDialog");
  ComponentRegistry::Register<ImportFailedDialog>("ImportFailedDialog");
}

}  // namespace glyphrun
