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
#include "services/screens/QuickCheats.h"
#include "services/screens/CommunityChatSlide.h"
#include "services/screens/DiagnosticsUI.h"
#include "services/platform/AdsWrapper.h"
#include "services/platform/LocalNotifications.h"
#include "services/platform/SettingsResolutions.h"
#include "services/tools/BalanceAnalytics.h"
#include "services/tools/DevTools.h"
#include "services/tools/DiagnosticsDamageTaken.h"
#if GLYPHRUN_DEV_TOOLS
#include "services/screens/devtests/AsciiStringTest.h"
#include "services/screens/devtests/BurstAndGatherTest.h"
#include "services/screens/devtests/ParticleSystemTestScreen.h"
#include "services/screens/devtests/SlideTransitionTest.h"
#include "services/screens/devtests/SmiteDamageTest.h"
#include "services/screens/devtests/TestDrawSprite.h"
#include "services/screens/devtests/TestUIRework.h"
#endif
#include "services/screens/ReferralTests.h"
#include "services/leaderboards/LeaderboardController.h"
#include "services/leaderboards/LeaderboardProductionService.h"
#include "services/leaderboards/LeaderboardTestService.h"
#include "services/leaderboards/screens/LatestRunController.h"
#include "services/leaderboards/screens/LeaderboardComponents.h"
#include "services/leaderboards/screens/RunSummaryCard.h"
#include "services/platform/AchievementController.h"
#include "services/platform/ServiceStartUp.h"
#include "services/web/ReferralController.h"
#include "services/web/RemoteEventDataController.h"
#include "services/web/RemoteSaveDataController.h"
#include "services/web/RemoteTimeCheckController.h"
#include "services/web/RemoteVersionCheckController.h"

namespace glyphrun {

// Ties each component type to the text name under which templates ask for it. It is one flat list:
// most entries register a type directly, the leaderboard board's parts are left to their own
// function, and the developer test screens are added only when GLYPHRUN_DEV_TOOLS is on. No entry
// here reads the result of an earlier one. It has to run before a template that uses one of these
// names is built, or the name will not be known.
void RegisterServiceComponents() {
  using engine::ComponentRegistry;
  // The text is separate from the type's name, so renaming a class does not change what templates
  // must write. Changing the text breaks the templates that use it. A new entry also needs the
  // header that declares its type among the includes above.
  ComponentRegistry::Register<DevicePerformanceGUI>("DevicePerformanceGUI");
  ComponentRegistry::Register<GuiScreenInfo>("GuiScreenInfo");
  ComponentRegistry::Register<DestroyPeriodicPlayerPrefs>("DestroyPeriodicPlayerPrefs");
  ComponentRegistry::Register<TrackBuffDamageForBalance>("TrackBuffDamageForBalance");
  // The cheat menu is registered in all builds, so a template that names it still resolves when
  // the developer tools are off.
  ComponentRegistry::Register<QuickCheats>("QuickCheats");
  ComponentRegistry::Register<ExportChoiceDialog>("ExportChoiceDialog");
  ComponentRegistry::Register<ExportResultDialog>("ExportResultDialog");
  ComponentRegistry::Register<ImportInputDialog>("ImportInputDialog");
  ComponentRegistry::Register<ImportFailedDialog>("ImportFailedDialog");
  ComponentRegistry::Register<AdsWrapper>("AdsWrapper");
  ComponentRegistry::Register<LocalNotifications>("LocalNotifications");
  ComponentRegistry::Register<SettingsResolutions>("SettingsResolutions");
  ComponentRegistry::Register<DiagnosticsUI>("DiagnosticsUI");
  ComponentRegistry::Register<DiagnosticsDamageTaken>("DiagnosticsDamageTaken");
  ComponentRegistry::Register<BalanceAnalytics>("BalanceAnalytics");
  ComponentRegistry::Register<CommunityChatSlide>("CommunityChatSlide");
#if GLYPHRUN_DEV_TOOLS
  // The headers of these screens are included under the same condition, so the two blocks must
  // change together: an entry moved out of this one would name an undeclared type in a build
  // without the tools. Templates that use these names need a developer build.
  ComponentRegistry::Register<AsciiStringTest>("AsciiStringTest");
  ComponentRegistry::Register<BurstAndGatherTest>("BurstAndGatherTest");
  ComponentRegistry::Register<ParticleSystemTestScreen>("ParticleSystemTestScreen");
  ComponentRegistry::Register<SmiteDamageTest>("SmiteDamageTest");
  ComponentRegistry::Register<TestDrawSprite>("TestDrawSprite");
  ComponentRegistry::Register<TestUIRework>("TestUIRework");
  ComponentRegistry::Register<SlideTransitionTest>("SlideTransitionTest");
  // This type has no header of its own name above; it is declared in one of the headers that are
  // included.
  ComponentRegistry::Register<SlideTestPage>("SlideTestPage");
#endif
  // This panel stands outside the developer block and is registered in all builds. Creating one
  // replaces the hero's name and the slot id that the web services see, so a template should name
  // it only where that is wanted.
  ComponentRegistry::Register<ReferralTests>("ReferralTests");
  ComponentRegistry::Register<LeaderboardController>("LeaderboardController");
  // The production and the test service are both registered, and this list does not choose between
  // them.
  ComponentRegistry::Register<LeaderboardProductionService>("LeaderboardProductionService");
  ComponentRegistry::Register<LeaderboardTestService>("LeaderboardTestService");
  ComponentRegistry::Register<LatestRunController>("LatestRunController");
  // The names registered by this call do not appear here, so look inside it as well before adding
  // or searching for a leaderboard name.
  RegisterLeaderboardBoardComponents();
  ComponentRegistry::Register<RunSummaryCard>("RunSummaryCard");
  ComponentRegistry::Register<RemoteEventDataController>("RemoteEventDataController");
  ComponentRegistry::Register<RemoteTimeCheckController>("RemoteTimeCheckController");
  ComponentRegistry::Register<RemoteVersionCheckController>("RemoteVersionCheckController");
  ComponentRegistry::Register<RemoteSaveDataController>("RemoteSaveDataController");
  // The referral panel's buttons reach this controller through its singleton and skip their
  // request while there is none.
  ComponentRegistry::Register<ReferralController>("ReferralController");
  ComponentRegistry::Register<AchievementController>("AchievementController");
  // The five types from here on have no headers of their own names above, so look for their
  // declarations in the service headers that are included.
  ComponentRegistry::Register<OnlineServicesInitializer>("OnlineServicesInitializer");
  ComponentRegistry::Register<DisableEngineAnalytics>("DisableEngineAnalytics");
  ComponentRegistry::Register<MobileServicesInitializer>("MobileServicesInitializer");
  ComponentRegistry::Register<SocialSdkInitializer>("SocialSdkInitializer");
  ComponentRegistry::Register<GameplayEventAnalytics>("GameplayEventAnalytics");
}

}  // namespace glyphrun
