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
#include "services/screens/ReferralTests.h"
#include "services/platform/AchievementController.h"
#include "services/platform/ServiceStartUp.h"
#include "services/web/ReferralController.h"
#include "services/web/RemoteEventDataController.h"
#include "services/web/RemoteSaveDataController.h"
#include "services/web/RemoteTimeCheckController.h"
#include "services/web/RemoteVersionCheckController.h"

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
  ComponentRegistry::Register<ReferralTests>("ReferralTests");
  ComponentRegistry::Register<RemoteEventDataController>("RemoteEventDataController");
  ComponentRegistry::Register<RemoteTimeCheckController>("RemoteTimeCheckController");
  ComponentRegistry::Register<RemoteVersionCheckController>("RemoteVersionCheckController");
  ComponentRegistry::Register<RemoteSaveDataController>("RemoteSaveDataController");
  ComponentRegistry::Register<ReferralController>("ReferralController");
  ComponentRegistry::Register<AchievementController>("AchievementController");
  ComponentRegistry::Register<OnlineServicesInitializer>("OnlineServicesInitializer");
  ComponentRegistry::Register<DisableEngineAnalytics>("DisableEngineAnalytics");
  ComponentRegistry::Register<MobileServicesInitializer>("MobileServicesInitializer");
  ComponentRegistry::Register<SocialSdkInitializer>("SocialSdkInitializer");
  ComponentRegistry::Register<GameplayEventAnalytics>("GameplayEventAnalytics");
}

}  // namespace glyphrun
