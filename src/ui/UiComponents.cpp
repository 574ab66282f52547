// Component types of the UI toolkit and the menu and run screens, by the names templates use.
#include "ui/UiComponents.h"

#include "engine/ComponentRegistry.h"
#include "ui/AsciiSpriteRow.h"
#include "ui/AsciiStringRow.h"
#include "ui/ButtonSheen.h"
#include "ui/ComboBox.h"
#include "ui/CommonHeader.h"
#include "ui/CountdownClockUI.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/FadeFromColorNineSlice.h"
#include "ui/FilledProgressBar.h"
#include "ui/HyperlinkButton.h"
#include "content/screens/QuestStoneNavButton.h"
#include "ui/MainNavigationBar.h"
#include "ui/ModalFade.h"
#include "ui/MoneyUI.h"
#include "ui/MultiTreasureCountsUI.h"
#include "ui/MultiSlotRow.h"
#include "ui/NavigationGroup.h"
#include "ui/OneChoiceIconDialog.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/PlayItemNavigationBar.h"
#include "ui/PlusMinusButtons.h"
#include "ui/PopUpModalScreen.h"
#include "ui/ProgressBar.h"
#include "ui/RollingMessage.h"
#include "ui/ScrollBG.h"
#include "ui/ScrollContainer.h"
#include "ui/SequentialPopupManager.h"
#include "ui/ToastQueue.h"
#include "ui/Slider.h"
#include "ui/SwipeDetection.h"
#include "ui/TextBoxRow.h"
#include "ui/ToggleButton.h"
#include "ui/ToggleButtonGroup.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/UpgradeWeaponDialog.h"
#include "ui/XPBar.h"
#include "ui/XpGainedDialog.h"
#include "ui/text/AsciiColorPicker.h"
#include "ui/text/AsciiGlyphPicker.h"
#include "ui/text/AsciiTextInputBox.h"
#include "ui/text/AsciiTextInputField.h"
#include "ui/text/NameInputDialog.h"
#include "ui/text/NameTagInputDialog.h"
#include "ui/text/TouchSelectionContextButtons.h"
#include "ui/text/UUInputField.h"
#include "ui/screens/AbilityActivationHUD.h"
#include "ui/screens/AnimatedResourceFlyup.h"
#include "ui/ArrowButton.h"
#include "ui/CommonTabHeader.h"
#include "ui/screens/UtilityBeltKeyShortcuts.h"
#include "ui/screens/UtilityBeltUI.h"
#include "ui/screens/workstations/CauldronScreen.h"
#include "ui/screens/workstations/EnchantmentProgressBar.h"
#include "ui/screens/workstations/FissureStoneScreen.h"
#include "ui/screens/workstations/TriskelionFuseMoreDialog.h"
#include "ui/screens/workstations/TriskelionScreen.h"
#include "ui/screens/workstations/GemScreen.h"
#include "ui/screens/workstations/MoondialScreen.h"
#include "ui/screens/BannerSplash.h"
#include "events/screens/EventCompletedDialog.h"
#include "items/screens/CosmeticSetPopup.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/books/CraftBookScreen.h"
#include "ui/screens/books/FoeBookChapter.h"
#include "ui/screens/books/FoeBookController.h"
#include "ui/screens/books/FoeBookPage.h"
#include "ui/screens/books/FoeBookPageElement.h"
#include "ui/screens/books/FoeBookStatsRow.h"
#include "ui/screens/books/FoeBookTextRow.h"
#include "ui/screens/books/GoalBookEntryUI.h"
#include "ui/screens/books/GoalBookItemAndRewardUI.h"
#include "ui/screens/books/GoalBookMaxBaseItemEntryUI.h"
#include "ui/screens/books/GoalBookScreen.h"
#include "ui/screens/GateScoreDialog.h"
#include "ui/screens/GateScreen.h"
#include "ui/screens/items/ItemFoundDialog.h"
#include "ui/screens/OfflineFarmRewards.h"
#include "ui/screens/Hud.h"
#include "ui/screens/IntroScreen.h"
#include "ui/screens/items/ItemDetailsDialog.h"
#include "ui/screens/items/ItemRow.h"
#include "ui/screens/items/ItemScreen.h"
#include "ui/screens/items/ItemSelectedContextButtons.h"
#include "ui/screens/items/ItemSelectionPopup.h"
#include "ui/screens/items/ItemSlot.h"
#include "ui/screens/items/OpenTreasureDialog.h"
#include "ui/screens/LogoLogic.h"
#include "ui/screens/HauntedGateQuestRow.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MainMenuButtons.h"
#include "ui/screens/OfflineFarmMainMenuCard.h"
#include "ui/screens/QuestDifficultyRow.h"
#include "ui/screens/QuestDifficultySubMenu.h"
#include "ui/screens/QuestDifficultySubMenuAdvanced.h"
#include "ui/screens/QuestExitMessageDialog.h"
#include "ui/screens/QuestScreen.h"
#include "ui/screens/QuestRow.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/RewardProgressCardManager.h"
#include "ui/screens/SightstoneCharacterDialog.h"
#include "ui/screens/SoulstoneScreen.h"
#include "ui/screens/TalentMergeScreen.h"
#include "ui/screens/UpgradeRelicScreen.h"
#include "ui/screens/workstations/AnvilMakeAnotherDialog.h"
#include "ui/screens/workstations/AnvilScreen.h"
#include "ui/screens/workstations/LostBoostIngredientsDialog.h"
#include "ui/screens/workstations/WorkstationScreen.h"

namespace glyphrun {

// Ties each component type to the string by which templates ask for it. A template can use a type
// only once its line here has run, so this belongs before the first template that names one. The
// lines do not depend on each other, and the groups are for the reader.
void RegisterUiComponents() {
  using engine::ComponentRegistry;
  // The toolkit's widgets.
  ComponentRegistry::Register<DialogNineSlice>("DialogNineSlice");
  // The type and the string are separate: renaming the class alone leaves templates working, while
  // changing the string breaks every template that uses the old one.
  ComponentRegistry::Register<ModalFade>("ModalFade");
  ComponentRegistry::Register<CraftBookScreen>("CraftBookScreen");
  ComponentRegistry::Register<FadeFromColorNineSlice>("FadeFromColorNineSlice");
  // ToggleButton derives from this type, and TwoChoiceDialog resolves its OK and cancel buttons as
  // this type.
  ComponentRegistry::Register<DialogButton>("DialogButton");
  ComponentRegistry::Register<HyperlinkButton>("HyperlinkButton");
  ComponentRegistry::Register<ButtonSheen>("ButtonSheen");
  ComponentRegistry::Register<ScrollContainer>("ScrollContainer");
  ComponentRegistry::Register<CommonHeader>("CommonHeader");
  ComponentRegistry::Register<ScrollBG>("ScrollBG");
  // Needs its own entry beside its base: a template that asks for DialogButton gets a plain
  // button, which has no off look and does not flip.
  ComponentRegistry::Register<ToggleButton>("ToggleButton");
  // Its template lists the toggles as paths under "buttons", and each must lead to a ToggleButton;
  // the order of the paths gives the indices.
  ComponentRegistry::Register<ToggleButtonGroup>("ToggleButtonGroup");
  ComponentRegistry::Register<ComboBox>("ComboBox");
  // Its handle is a path to an AsciiSprite, a type that is not among the entries of this function.
  ComponentRegistry::Register<Slider>("Slider");
  ComponentRegistry::Register<NavigationGroup>("NavigationGroup");
  ComponentRegistry::Register<AsciiSpriteRow>("AsciiSpriteRow");
  ComponentRegistry::Register<AsciiStringRow>("AsciiStringRow");
  // An AsciiObject, so it can also serve as the content of a toast, which asks its template for
  // that base type.
  ComponentRegistry::Register<TextBoxRow>("TextBoxRow");
  ComponentRegistry::Register<ProgressBar>("ProgressBar");
  ComponentRegistry::Register<FilledProgressBar>("FilledProgressBar");
  ComponentRegistry::Register<RollingMessage>("RollingMessage");
  ComponentRegistry::Register<CountdownClockUI>("CountdownClockUI");
  ComponentRegistry::Register<MultiSlotRow>("MultiSlotRow");
  // Listeners use the static events and need no instance, but the events are raised only from an
  // instance's Update, so some template has to carry this component.
  ComponentRegistry::Register<SwipeDetection>("SwipeDetection");
  ComponentRegistry::Register<PopUpModalScreen>("PopUpModalScreen");
  // Can be named by templates directly as well as serve as a base, since its hook for extra lines
  // has an empty body.
  ComponentRegistry::Register<TwoChoiceDialog>("TwoChoiceDialog");
  ComponentRegistry::Register<PlayChoiceDialog>("PlayChoiceDialog");
  ComponentRegistry::Register<OneChoiceIconDialog>("OneChoiceIconDialog");
  ComponentRegistry::Register<PlusMinusButtons>("PlusMinusButtons");
  ComponentRegistry::Register<PlayItemNavigationBar>("PlayItemNavigationBar");
  // Text input.
  ComponentRegistry::Register<UUInputField>("UUInputField");
  // This name and the next differ only in their last word and stand for two types, so a slip in a
  // template picks the other one.
  ComponentRegistry::Register<AsciiTextInputField>("AsciiTextInputField");
  ComponentRegistry::Register<AsciiTextInputBox>("AsciiTextInputBox");
  ComponentRegistry::Register<TouchSelectionContextButtons>("TouchSelectionContextButtons");
  ComponentRegistry::Register<AsciiColorPicker>("AsciiColorPicker");
  ComponentRegistry::Register<AsciiGlyphPicker>("AsciiGlyphPicker");
  ComponentRegistry::Register<NameInputDialog>("NameInputDialog");
  ComponentRegistry::Register<NameTagInputDialog>("NameTagInputDialog");
  // The menus and the run's screens.
  ComponentRegistry::Register<MainNavigationBar>("MainNavigationBar");
  // Its header comes from the content screens, outside the ui folder, as those of
  // EventCompletedDialog and CosmeticSetPopup come from the events and items screens.
  ComponentRegistry::Register<QuestStoneNavButton>("QuestStoneNavButton");
  ComponentRegistry::Register<MoneyUI>("MoneyUI");
  ComponentRegistry::Register<MultiTreasureCountsUI>("MultiTreasureCountsUI");
  // A singleton: other code reaches it through singleton(), so it is meant to be placed once. Its
  // template also names the templates of the dialogs it shows.
  ComponentRegistry::Register<SequentialPopupManager>("SequentialPopupManager");
  // Also a singleton. Its template sets only the row where the stack starts; the notices come at
  // run time through Add.
  ComponentRegistry::Register<ToastQueue>("ToastQueue");
  // The first of four types, down to CosmeticSetPopup, that SequentialPopupManager holds by handle
  // and has a template path for. Those templates find their component by these strings.
  ComponentRegistry::Register<ItemFoundDialog>("ItemFoundDialog");
  ComponentRegistry::Register<EventCompletedDialog>("EventCompletedDialog");
  ComponentRegistry::Register<OfflineFarmRewards>("OfflineFarmRewards");
  ComponentRegistry::Register<CosmeticSetPopup>("CosmeticSetPopup");
  // This screen and the goal book are also modes of SequentialPopupManager, but it keeps neither a
  // handle nor a template path for them.
  ComponentRegistry::Register<FoeBookScreen>("FoeBookScreen");
  ComponentRegistry::Register<GoalBookScreen>("GoalBookScreen");
  ComponentRegistry::Register<GoalBookEntryUI>("GoalBookEntryUI");
  ComponentRegistry::Register<FoeBookController>("FoeBookController");
  ComponentRegistry::Register<FoeBookChapter>("FoeBookChapter");
  ComponentRegistry::Register<FoeBookPage>("FoeBookPage");
  ComponentRegistry::Register<FoeBookPageElement>("FoeBookPageElement");
  ComponentRegistry::Register<FoeBookStatsRow>("FoeBookStatsRow");
  ComponentRegistry::Register<FoeBookTextRow>("FoeBookTextRow");
  ComponentRegistry::Register<GoalBookItemAndRewardUI>("GoalBookItemAndRewardUI");
  ComponentRegistry::Register<GoalBookMaxBaseItemEntryUI>("GoalBookMaxBaseItemEntryUI");
  // Declared beside ToastQueue, in the same header. It acts only where a template carries it, and
  // does nothing while there is no ToastQueue.
  ComponentRegistry::Register<ToastQueueTests>("ToastQueueTests");
  ComponentRegistry::Register<XpGainedDialog>("XpGainedDialog");
  ComponentRegistry::Register<XPBar>("XPBar");
  ComponentRegistry::Register<UpgradeWeaponDialog>("UpgradeWeaponDialog");
  // No include is named after this type; it arrives with another header of the list. It is an
  // entry of its own, so the 2 in a template decides which dialog is made.
  ComponentRegistry::Register<UpgradeWeaponDialog2>("UpgradeWeaponDialog2");
  ComponentRegistry::Register<LogoLogic>("LogoLogic");
  ComponentRegistry::Register<MainMenu>("MainMenu");
  ComponentRegistry::Register<MainMenuButtons>("MainMenuButtons");
  ComponentRegistry::Register<OfflineFarmMainMenuCard>("OfflineFarmMainMenuCard");
  ComponentRegistry::Register<QuestRow>("QuestRow");
  ComponentRegistry::Register<HauntedGateQuestRow>("HauntedGateQuestRow");
  // Another type without an include of its own name; removing an include that looks unused can
  // therefore break a line like this.
  ComponentRegistry::Register<LockedQuestToast>("LockedQuestToast");
  ComponentRegistry::Register<QuestDifficultyRow>("QuestDifficultyRow");
  // The advanced menu on the next line has its own string, and a template chooses between the two
  // by the exact name.
  ComponentRegistry::Register<QuestDifficultySubMenu>("QuestDifficultySubMenu");
  ComponentRegistry::Register<QuestDifficultySubMenuAdvanced>("QuestDifficultySubMenuAdvanced");
  ComponentRegistry::Register<IntroScreen>("IntroScreen");
  ComponentRegistry::Register<SoulstoneScreen>("SoulstoneScreen");
  // The four paint screens from here on have no includes named after them either and rely on the
  // headers of other types.
  ComponentRegistry::Register<FissureStonePaintScreen>("FissureStonePaintScreen");
  ComponentRegistry::Register<OuroborosPaintScreen>("OuroborosPaintScreen");
  ComponentRegistry::Register<StarStonePaintScreen>("StarStonePaintScreen");
  ComponentRegistry::Register<TriskelionPaintScreen>("TriskelionPaintScreen");
  ComponentRegistry::Register<TalentMergeScreen>("TalentMergeScreen");
  // ToastQueue asks its static IsEnabled with the TOASTS flag before drawing. While that is off,
  // toasts still move and run out, just unseen.
  ComponentRegistry::Register<Hud>("Hud");
  ComponentRegistry::Register<QuestExitMessageDialog>("QuestExitMessageDialog");
  ComponentRegistry::Register<BannerSplash>("BannerSplash");
  ComponentRegistry::Register<SightstoneCharacterDialog>("SightstoneCharacterDialog");
  ComponentRegistry::Register<GateScreen>("GateScreen");
  ComponentRegistry::Register<GateScoreDialog>("GateScoreDialog");
  ComponentRegistry::Register<AbilityActivationHUD>("AbilityActivationHUD");
  ComponentRegistry::Register<AnimatedResourceFlyup>("AnimatedResourceFlyup");
  // This widget and CommonTabHeader have their headers in the ui folder itself, yet are listed
  // among the screens; the place in the list has no effect on how a template finds them.
  ComponentRegistry::Register<ArrowButton>("ArrowButton");
  ComponentRegistry::Register<CommonTabHeader>("CommonTabHeader");
  ComponentRegistry::Register<UtilityBeltKeyShortcuts>("UtilityBeltKeyShortcuts");
  ComponentRegistry::Register<UtilityBeltUI>("UtilityBeltUI");
  ComponentRegistry::Register<RewardProgressCard>("RewardProgressCard");
  ComponentRegistry::Register<RewardProgressCardManager>("RewardProgressCardManager");
  ComponentRegistry::Register<QuestScreen>("QuestScreen");
  // Registered under its own name beside the anvil, cauldron and other station screens, each of
  // which needs its own line.
  ComponentRegistry::Register<WorkstationScreen>("WorkstationScreen");
  ComponentRegistry::Register<AnvilScreen>("AnvilScreen");
  ComponentRegistry::Register<AnvilMakeAnotherDialog>("AnvilMakeAnotherDialog");
  ComponentRegistry::Register<LostBoostIngredientsDialog>("LostBoostIngredientsDialog");
  // Differs from the line above only by IngredientCount in place of Ingredients, and has no
  // include of its own name. Keep type and string matched when copying either line.
  ComponentRegistry::Register<LostBoostIngredientCountDialog>("LostBoostIngredientCountDialog");
  ComponentRegistry::Register<ItemScreen>("ItemScreen");
  ComponentRegistry::Register<ItemSlot>("ItemSlot");
  ComponentRegistry::Register<ItemRow>("ItemRow");
  ComponentRegistry::Register<ItemSelectedContextButtons>("ItemSelectedContextButtons");
  ComponentRegistry::Register<ItemSelectionPopup>("ItemSelectionPopup");
  ComponentRegistry::Register<CauldronScreen>("CauldronScreen");
  ComponentRegistry::Register<FissureStoneScreen>("FissureStoneScreen");
  ComponentRegistry::Register<TriskelionScreen>("TriskelionScreen");
  ComponentRegistry::Register<TriskelionFuseMoreDialog>("TriskelionFuseMoreDialog");
  ComponentRegistry::Register<GemScreen>("GemScreen");
  ComponentRegistry::Register<MoondialScreen>("MoondialScreen");
  ComponentRegistry::Register<EnchantmentProgressBar>("EnchantmentProgressBar");
  ComponentRegistry::Register<ItemDetailsDialog>("ItemDetailsDialog");
  // A new component needs two things: its header among the includes, so that the type is known
  // here, and a line with a string that no other entry uses.
  ComponentRegistry::Register<OpenTreasureDialog>("OpenTreasureDialog");
}

}  // namespace glyphrun
