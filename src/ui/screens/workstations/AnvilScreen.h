// The anvil: fuses the item in its first slot with copies of the item in its second slot,
// charges crystal powder for gems, hammers, presents the improved item, repeats a fusion by
// itself (make-another, mass crafting) and upgrades and boosts lost items.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"
#include "ui/screens/items/ItemScreen.h"

namespace glyphrun {

class AnvilMakeAnotherDialog;
class AsciiSprite;
class DialogButton;
class Item;
class ItemDetailsDialog;
class LostBoostIngredientsDialog;
class ModalFade;
class PlusMinusButtons;
class RollingMessage;
class SpriteDump;
class TwoChoiceDialog;
class Weapon;

class AnvilScreen : public AsciiObject, public IItemScreenAnvil {
 public:
  enum class State : int32_t {
    Disabled = 0,
    In = 1,
    Out = 2,
    Idle = 3,
    Fuse1 = 4,
    Fuse2 = 5,
    Fuse3 = 6,
    ImprovedItemDialog1 = 7,
    ImprovedItemDialog2 = 8,
    ImprovedItemDialog3 = 9,
    MakeAnotherDialog = 10,
    AutomatedCraftStep1 = 11,
    AutomatedCraftStep2 = 12,
    EnchantmentWarningDialog = 13,
    LostItemBoostDialog = 14,
    LostItemDumpIngredients = 15,
    LostItemBoost1 = 16,
    LostItemBoost2 = 17,
    LostItemBoost3 = 18,
    LostItemUpgrade1 = 19,
    LostItemUpgrade2 = 20,
    LostItemUpgrade3 = 21
  };
  enum class Step : int32_t {
    BothSlotsEmpty = 0,
    LostItem = 1,
    FirstSlotFilled = 2,
    SecondSlotFilled = 3,
    BothSlotsFilled = 4
  };

  static constexpr int AUTOMATION_DURATION_STEP_1 = 2;
  static constexpr int AUTOMATION_DURATION_STEP_2 = 2;
  static constexpr int AUTOMATION_DURATION_STEP_3 = 8;
  static constexpr int WTE_SKIP_MINIMUM_REMAINING = 30;
  static constexpr char16_t FUSE_COST_RESOURCE_ITEM_ID[] = u"crystal_powder";

  [[nodiscard]] static AnvilScreen* singleton() { return singleton_; }

  // ---- Set on the template.
  engine::Handle<AsciiSprite> largeAnvilSprite, blankAnvil;
  engine::Handle<DialogButton> closeButton, fuseButton, lostUpgradeButton, lostBoostButton, makeAnotherButton,
      stopAutomationButton, wteSkipButton;
  AsciiString step1Label, step2Label, step3Label, makeAnotherSubLabel, automatedCountLabel;
  engine::Handle<AnvilMakeAnotherDialog> makeAnotherDialog;
  engine::Handle<TwoChoiceDialog> enchantmentWarningDialog;
  engine::Handle<LostBoostIngredientsDialog> lostItemBoostDialog;
  // The chosen ingredients' icons pouring onto the anvil before a boost.
  engine::Handle<SpriteDump> boostIngredientDump;
  engine::Handle<RollingMessage> rollingMessage;
  std::string itemScreenPrefab, plusMinusButtonsPrefab;
  int improvedItemTransitionDuration = 25;
  float outAcceleration = 1.8f, inVelocity = 6, inBounceThreshold = 6, inBounceAcceleration = 1.6f,
        inBounceMaxVelocity = 1, transitionMaxPosition = 29;

  // ---- Runtime.
  AsciiString fuseCostLabel;
  int fuseButtonBaseHeight = 3;
  int insufficientFuseCostCounter = 0;
  bool areResultsSwapped = false;
  bool wteSkipDesired = false;
  bool confirmDoubleEnchantmentFuse = false;
  engine::Handle<PlusMinusButtons> plusMinusButtons;
  engine::Handle<ItemScreen> itemScreen;
  engine::Handle<ModalFade> modalFade;
  engine::Handle<ItemDetailsDialog> improvedItemDetailsDialog;
  engine::Event<Item*, Item*, int> OnPreFuse;
  engine::Event<const ItemFactory::Result&> OnFuse;
  ItemFactory::Result result;
  int craftCount = 0;
  std::vector<std::u16string> hasMadeItems;
  float transitionOffsetY = 29, transitionVelocity = 0;
  bool firstTimeDrawing = true;
  bool craftInterrupted = false;
  int automatedCraftedAmount = -1, automatedTargetAmount = 0;
  // Tics of the last presentation's wipe and the row it reached (tests read the dump).
  int lastWipeRow = -1;

  AnvilScreen();
  ~AnvilScreen() override;
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Show();
  void Hide();
  void SetState(State state);
  [[nodiscard]] State CurrentState() const { return currentState_; }
  [[nodiscard]] int StateElapsedTics() const { return stateElapsedTics_; }
  [[nodiscard]] Step CurrentStep() const { return currentStep_; }
  [[nodiscard]] int32_t GetStateNumericRepresentation() const { return static_cast<int32_t>(currentState_); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // ---- Slots (the item screen in anvil mode reads and sets them).
  Item* FirstSlot() override { return firstSlot_.get(); }
  Item* SecondSlot() override { return secondSlot_.get(); }
  int SecondSlotCount() override { return secondSlotCount_; }
  void SetFirstSlot(Item* item) override;
  void SetSecondSlot(Item* item) override;
  int PositionY() override { return AsciiObject::PositionY; }
  void SetSecondSlotCount(int value);
  [[nodiscard]] int GetSecondSlotCountLimit() const;
  void HandlePlusPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleMinusPressed(PlusMinusButtons* buttons, bool isRepeating);
  [[nodiscard]] static bool IsDoubleModifierPressed();

  // ---- Fusion.
  void HandleCloseButtonPressed(DialogButton* button);
  void HandleFuseButtonPressed(DialogButton* button);
  [[nodiscard]] int GetAdditionalFuseCost() const;
  [[nodiscard]] int GetHighestFusedGemLevel() const;
  [[nodiscard]] int ComputeGemFuseCost(int targetGemLevel, int rightGemCountUsed) const;
  [[nodiscard]] static int GetFuseCostForGemLevel(int gemLevel);
  void ShowResult(float delay);
  void CommunicateItemCrafted();
  void ShowError(std::u16string_view message, float delay);
  void ShowSuccess(const Item& item, float delay);
  // Bound to the reroll buttons of both details dialogs: rerolls the shown item's enchantment,
  // puts the new item in its slot and presents it beside the old one.
  void HandleRerollEnchantmentPressed(DialogButton* button);
  void HandleEnchantmentWarningConfirmed(DialogButton* button);
  void HandleImprovedItemDialogClickedOutside();
  void HandleImprovedItemDialogCloseButton(DialogButton* button);
  // When the old item is the hero's left-hand, right-hand or faerie weapon, it is unequipped
  // and a new weapon goes where it was (left, else right, else the faerie). The old item may
  // already be out of the inventory and waiting for its destruction at the frame's end.
  static void UnequipAndReequip(Item* oldItem, Item* newItem);

  // ---- Make-another and mass crafting.
  void HandleMakeAnotherButtonPressed(DialogButton* button);
  [[nodiscard]] bool IsAutomating() const;
  [[nodiscard]] bool IsMassAutomating() const;
  [[nodiscard]] static int HowManyTimesCouldBeRepeated(const ItemFactory::Result& result);
  void SetupRemainingAutomatedLabel();
  void UpdateRemainingAutomatedLabel();
  void HandleStopAutomationButtonPressed(DialogButton* button);
  void HandleWTESkipButtonPressed(DialogButton* button);
  void ProcessWTESkip(const ItemFactory::Result& last);
  void CompleteMassCrafting(const ItemFactory::Result& last);
  [[nodiscard]] bool MakeAnotherEnabled() const { return makeAnotherEnabled_; }

  // ---- Lost items.
  void UpdateLostUpgradeButton();
  void UpdateLostBoostButton();
  void HandleLostUpgradeButtonPressed(DialogButton* button);
  void HandleLostBoostButtonPressed(DialogButton* button);
  [[nodiscard]] bool LostUpgradeEnabled() const { return lostUpgradeEnabled_; }
  [[nodiscard]] bool LostBoostEnabled() const { return lostBoostEnabled_; }

 private:
  void SetStep(Step step);
  void RecomputeStep();
  void ShowResultOnly(float delay);
  void UpdatePlusMinusButtons();
  void RefreshCostLabel();
  void SetMakeAnotherEnabled(bool value);
  void UpdateAutomatedLabel();
  void UpdateSlide();
  void UpdateFuseStates();
  void UpdateImprovedStates();
  void UpdateLostStates();
  void EnterFuse1();
  void FinishFusion();
  void PresentImproved(Item* oldItem, Item* newItem);
  void SetupBoostIngredientDumpAnimation();
  void DoLostBoost();
  void DoLostUpgrade();
  void TicCommonButtons();
  void DrawWipe(AsciiRenderProcedural& r);
  void DrawStep(AsciiRenderProcedural& r, int x, int y);
  [[nodiscard]] bool ItemScreenShowsDialog() const;
  [[nodiscard]] bool RaisePreFuse(Item* first, Item* second, int count);

  static inline AnvilScreen* singleton_ = nullptr;
  State currentState_ = State::Idle;
  Step currentStep_ = Step::BothSlotsEmpty;
  int stateElapsedTics_ = 0;
  engine::Handle<Item> firstSlot_, secondSlot_;
  int secondSlotCount_ = 0;
  bool makeAnotherEnabled_ = false;
  bool lostUpgradeEnabled_ = false, lostBoostEnabled_ = false;
  bool madeItem_ = false;
  bool massCrafting_ = false;
  engine::Handle<Item> oldItemShown_;
  engine::Handle<Item> cloneOfOldItem_;
  std::string paths_[15];
};

}  // namespace glyphrun
