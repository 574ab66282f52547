// Component types of the UI toolkit and the menu and run screens, by the names templates use.
#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/MainNavigationBar.h"
#include "ui/MoneyUI.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/SequentialPopupManager.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/XpGainedDialog.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/Hud.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/ItemScreen.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/WorkstationScreen.h"

namespace glyphrun {

void RegisterUiComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<DialogNineSlice>("DialogNineSlice");
  ComponentRegistry::Register<DialogButton>("DialogButton");
  ComponentRegistry::Register<TwoChoiceDialog>("TwoChoiceDialog");
  ComponentRegistry::Register<PlayChoiceDialog>("PlayChoiceDialog");
  ComponentRegistry::Register<PlayItemNavigationBar>("PlayItemNavigationBar");
  ComponentRegistry::Register<MainNavigationBar>("MainNavigationBar");
  ComponentRegistry::Register<MoneyUI>("MoneyUI");
  ComponentRegistry::Register<SequentialPopupManager>("SequentialPopupManager");
  ComponentRegistry::Register<XpGainedDialog>("XpGainedDialog");
  ComponentRegistry::Register<LogoLogic>("LogoLogic");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<IntroScreen>("IntroScreen");
  ComponentRegistry::Register<SoulstoneScreen>("SoulstoneScreen");
  ComponentRegistry::Register<UpgradeRelicScreen>("UpgradeRelicScreen");
  ComponentRegistry::Register<TalentMergeScreen>("TalentMergeScreen");
  ComponentRegistry::Register<Hud>("Hud");
  ComponentRegistry::Register<QuestExitMessageDialog>("QuestExitMessageDialog");
  ComponentRegistry::Register<BannerSplash>("BannerSplash");
  ComponentRegistry::Register<SightstoneCharacterDialog>("SightstoneCharacterDialog");
  ComponentRegistry::Register<GateScreen>("GateScreen");
  ComponentRegistry::Register<AbilityActivationHUD>("AbilityActivationHUD");
  ComponentRegistry::Register<RewardProgressCard>("RewardProgressCard");
  ComponentRegistry::Register<QuestScreen>("QuestScreen");
  ComponentRegistry::Register<WorkstationScreen>("WorkstationScreen");
  ComponentRegistry::Register<ItemScreen>("ItemScreen");
}

}  // namespace glyphrun
