// The lost-item boost: the player picks ingredients that carry lost-boost points until they pay
// the boost's price; a second dialog chooses how many copies of one ingredient to give.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

// Declares the pair of dialogs and the state they share. LostBoostIngredientsDialog owns the
// choice, the price and the row of buttons, and drives LostBoostIngredientCountDialog, which edits
// a single number. They exchange values through Show's arguments on the way in and the public
// amountToAdd on the way out, read once the count dialog is disabled. Awake must have resolved the
// child handles before Show can make use of them.
class AsciiSprite;
class DialogButton;
class Item;
class ItemSlot;
class PlusMinusButtons;

class LostBoostIngredientCountDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> closeButton, jumpToEndButton, confirmationButton;
  AsciiString title, percentBG, percentValue, amountLabel;
  engine::Handle<ItemSlot> slot;
  engine::Handle<PlusMinusButtons> plusMinusButtons;
  // Show sets these so that amountToAdd and startingAmount do not exceed maxAmount; the handlers
  // then move amountToAdd between 0 and maxAmount.
  int amountToAdd = 0, maxAmount = 0, startingAmount = 0;
  int lostBoostPointsWithoutThisItem = 0, lostBoostPointsGoal = 1, lostBoostPointsPerCopyOfThisItem = 1,
      totalLostBoostPoints = 0;
  // Set by the ingredients dialog in its Show; jumpEnabled_ tells whether the jump is possible at
  // the current amount.
  bool canJumpToEnd = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void LateUpdate() override;
  void Show(Item* item, int startingAmount, int pointsWithoutThisItem, int pointsGoal);
  void UpdatePercentage();
  void SetEnabledJumpToEndButton(bool value);
  void HandlePlusButtonPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleMinusButtonPressed(PlusMinusButtons* buttons, bool isRepeating);
  void HandleJumpToEnd(DialogButton* button);
  void CancelAmount();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void SetLabel();
  bool jumpEnabled_ = false;
  std::string paths_[5];
};

class LostBoostIngredientsDialog : public DialogNineSlice {
 public:
  enum class BoostState : int32_t { Idle = 0, SelectingItem = 1, IngredientCountDialog = 2 };
  static constexpr int INGREDIENT_LIMIT = 10;
  static constexpr int INGREDIENT_WIDTH = 7;
  // First column by number of entries, relative to the drawing offset. Three entries take 3 * 7 +
  // 2 * 2 = 25 columns, so they start at -12 and end at 12.
  static constexpr std::array<int, 11> INGREDIENTS_X = {0, -3, -8, -12, -17, -19, -20, -20, -20, -20, -20};
  // The gap after entry k for a list of n entries.
  [[nodiscard]] static int IngredientSpacing(int n, int k);

  int _lostBoostPointsCost = 100;
  // Working copy that Awake takes from _lostBoostPointsCost and from which the price is computed.
  int lostBoostPointsCost = 100;
  std::vector<int> _lostBoostsPerLevel;
  engine::Handle<DialogButton> closeButton, boostButton, addButton;
  AsciiString title, subtitle, percentBG, percentValue;
  int iconOffsetX = 0, iconOffsetY = 7, ingredientsOffsetY = 12;
  std::string slotPrefab;
  // Holds the ingredients' slots with the add button, when present, at the end.
  std::vector<engine::Handle<DialogButton>> ingredientButtons;
  engine::Handle<LostBoostIngredientCountDialog> ingredientCountDialog;
  engine::Handle<AsciiSprite> icon;
  int initialHeight = 0;
  int boostsUsed = 0;
  BoostState currentBoostState = BoostState::Idle;
  engine::Handle<Item> selectedIngredient;
  // In the order chosen, so the dump and the drawing are the same every run.
  std::vector<std::pair<engine::Handle<Item>, int>> ingredientAmounts;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  void Show(Item* item);
  void Hide() override;
  void Cancel();
  void SetBoostState(BoostState state);
  [[nodiscard]] int GetIngredientAmount(const Item* item) const;
  // Separate from Hide so that a confirmed boost can still read what was given.
  void ClearIngredientAmounts() { ingredientAmounts.clear(); }
  [[nodiscard]] int ComputeLostBoostPointsWithoutItem(const Item* itemToExclude) const;
  [[nodiscard]] int ComputeBoostPointsCost() const;
  [[nodiscard]] double ComputePercentage() const;
  [[nodiscard]] static std::u16string ConvertPercentageToString(double p);
  void UpdatePercentage();
  void SetIngredientAmount(Item* item, int amount);
  void SubtractFromInventory();
  [[nodiscard]] bool CanLostItemBeBoosted(const Item* item) const;
  [[nodiscard]] bool BoostEnabled() const { return boostEnabled_; }
  [[nodiscard]] bool HasAddButton() const;
  void HandleItemSelected(Item* item);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void RemoveAddButton();
  void EnsureAddButton();
  ItemSlot* MakeSlot(Item* item, int amount);
  // Refreshed by UpdatePercentage and reset by Show; UpdateTic and Draw leave out the boost button
  // while it is false.
  bool boostEnabled_ = false;
  engine::Subscription popupSubscription_;
  std::string paths_[4];
};

}  // namespace glyphrun
