// The game's static state put back to a fresh start, for tests that run the state machine:
// what one run leaves in class-wide fields must not reach the next test.
#pragma once

#include "abilities/AbilityClock.h"
#include "actors/BigHead.h"
#include "actors/ChemicalBurnStatMod.h"
#include "actors/Damage.h"
#include "actors/HeroAI.h"
#include "actors/IgnitionStatMod.h"
#include "actors/OuroborosWeapon.h"
#include "content/screens/Dysangelos.h"
#include "content/screens/NPCDialogBubble.h"
#include "content/screens/StoryScene.h"
#include "foundation/ExceptionHandlingUI.h"
#include "items/ItemTrace.h"
#include "items/Pickup.h"
#include "items/TreasureFactory.h"
#include "shop/ShopController.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "foundation/core/LogBudget.h"
#include "foundation/records/Quest.h"
#include "foundation/Features.h"
#include "game/GameStates.h"
#include "foundation/LoadingAccountant.h"
#include "game/MainInstantiator.h"
#include "game/level/HeadStones.h"
#include "game/quests/ProgressFlags.h"
#include "items/InventoryResources.h"
#include "persistence/screens/CodeRedemptionScreen.h"
#include "persistence/GameSave.h"
#include "persistence/progress/XPController.h"
#include "foundation/ColorConstants.h"
#include "render/LooksRandom.h"
#include "render/sprites/AsciiAnimation.h"
#include "script/bindings/ZidaRaderController.h"
#include "services/platform/AdsWrapper.h"
#include "services/platform/LocalNotifications.h"
#include "services/platform/NotificationMacros.h"
#include "services/platform/SettingsResolutions.h"
#include "services/screens/QuickCheats.h"
#include "services/tools/BalanceAnalytics.h"
#include "script/bindings/editor/RWSystemProperties.h"
#include "script/expose/RWNativeObject.h"
#include "script/bindings/quests/RWCustomQuest.h"
#include "services/RemoteTimeCheckController.h"
#include "ui/BoxDrawing.h"
#include "ui/InputController.h"
#include "ui/screens/TalentMergeScreen.h"
#include "shop/LimitedTimeBundlesController.h"
#include "ui/MenuKeys.h"
#include "abilities/DynamicActivatedAbilityProvider.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/BannerSplash.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/Hud.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/text/UUInputField.h"

namespace glyphrun {

// Class-wide fields outlive a single test when several run in one process, so this function writes
// their starting values back one by one. Some classes offer a reset method of their own, others
// have their public fields assigned here. It has to be extended by hand: a new static that a run
// can change stays changed for the next test until it gets a line. ResetShopStatics calls it first
// and then resets what belongs to the shops.
inline void ResetGameStatics() {
  LogBudget::ResetForTests();
  Te::ResetAll();
  Utils::ResetPreloadsForTests();
  ExceptionHandlingUI::ResetForTests();
  GameSave::ResetForTests();
  // The singleton is overwritten with a newly constructed controller instead of being replaced, so
  // references to it stay valid.
  LimitedTimeBundlesController::singleton() = LimitedTimeBundlesController();
  LoadingAccountant::ResetForTests();
  MenuKeys::Clear();
  BoxDrawing::ResetStyles();
  InputController::Reset();
  ProgressFlags::ClearProgress();
  HeadStones::Clear();
  InventoryResources::singleton().Clear();
  GameplayActionMessages::Clear();
  // A quest left here would belong to the previous test and its saved state.
  QuestRow::questInProgress.reset();
  QuestRow::deltaLaurelsIcon = {};
  RemoteTimeCheckController::singleton().timestamp = 0;
  Features::CODES_SCREEN_ENABLED = false;
  UUInputField::ResetFocus();
  Hud::EnableAll();
  OuroborosWeapon::enabled = false;
  IgnitionStatMod::ClearAll();
  ChemicalBurnStatMod::ClearAll();
  AbilityClock::ResetForTests();
  BigHead::treasureTime = 0;
  BigHead::seeingBossTime = 0;
  OuroborosWeapon::questToReplay.reset();
  SoulstoneScreen::hideStopButton = false;
  OuroborosWeapon::hasBeenTapped = false;
  OuroborosWeapon::healingBlocked = false;
  // Restarting the generator makes the draws of a test independent of which tests ran before it.
  LooksRandom::Reset();
  // A fresh start is not all false and zero: this switch begins on, as do the hero's speed buffs,
  // the dialogs and the unique treasures below.
  AsciiAnimation::allAnimationsEnabled = true;
  AsciiAnimation::gameplayPaused = false;
  MainInstantiator::isLoadingComplete = false;
  Features::PREV_APP_VERSION = Version{};
  // A trace set by a test may refer to that test's local variables, which are gone when the test
  // ends. It is detached here so that a later state change does not report into them. The other
  // traces and sinks below are cleared for the same reason.
  GameStates::stateTrace = nullptr;
  StoryScene::sceneTrace = nullptr;
  Dysangelos::debugTipIndex = 0;
  // An override left in place would make later tests use the renderer template chosen by an
  // earlier one.
  GameStates::rendererTemplateOverride.clear();
  Hud::EnableAll();
  AbilityActivationHUD::activationFullDisable = false;
  // The lasting switch above and this countdown are separate fields, so both have to be put back.
  AbilityActivationHUD::disabledCountdown = 0;
  DynamicActivatedAbilityProvider::ClearHero();
  // Clearing removes the subscribers, whose callbacks may hold pointers to objects of a finished
  // test. The pickup event below is treated alike.
  BannerSplash::OnPreSetup.Clear();
  HeroAI::moveSpeedBuffsEnabled = true;
  NPCDialogBubble::dialogEnabled = true;
  BigHead::seeingBossTime = 0;
  ZidaRaderController::scriptTrace = nullptr;
  RWSystemProperties::ResetForTests();
  // Each instantiation of a class template has its own static members, so resetting the counter
  // for Damage does not touch the one for quests. Another wrapped type whose numbers matter to a
  // test needs its own call.
  RWNativeObject<Damage>::ResetCounter();
  RWNativeObject<Data::Quest>::ResetCounter();
  TreasureFactory::ResetRandom();
  TreasureFactory::UNIQUE_ENABLED = true;
  ItemTrace::sink = nullptr;
  Pickup::OnPickupItem.Clear();
  // The shop progress and the debug switches for restock and layout are put back by
  // ResetShopStatics, so a test that changes them should use that function.
  ShopController::ClearShops();
  RWCustomQuest::ResetWaitIdsForTests();
  CodeRedemptionScreen::nextItemSignature.clear();
  LocalNotifications::TEST_NOTIFICATIONS = false;
  AdsWrapper::ResetStatics();
  BalanceAnalytics::send = nullptr;
  // The starting position is -60 and not 0, so this value must follow the field's initial value if
  // that changes.
  NotificationMacros::posY = -60;
  SettingsResolutions::USE_MAX_RESOLUTION_ENTRY = false;
  QuickCheats::closeCheatScreen = false;
  QuickCheats::lastTouchCount = 0;
  Features::CODES_SCREEN_ENABLED = false;
  TalentMergeScreen::selectedRarityColor = ColorConstants::white;
}

}  // namespace glyphrun
