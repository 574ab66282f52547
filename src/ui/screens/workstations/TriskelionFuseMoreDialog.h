// The triskelion's fuse-more dialog: plans the fusions that raise the centre item's enchantment
// by a chosen number of bonus steps from the qualified boost items owned, shows the plan by
// rarity with its cost and time, and feeds the screen the ingredients once confirmed.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;
class EnchantmentProgressBar;
class Item;
class TriskelionScreen;

class TriskelionFuseMoreDialog : public DialogNineSlice {
 public:
  // Ingredients per bonus, index 1 to 20 (0 and 21 stay empty).
  using Plan = std::array<int32_t, 21>;

  // A planned count by rarity; the number shown counts toward it over a few tics.
  class IngredientRow {
   public:
    static constexpr int ROW_WIDTH = 14;
    AsciiString nameLabel, amountLabel;
    int32_t currentAmount = 0;

    [[nodiscard]] int32_t displayAmount() const { return displayAmount_; }
    void SetAmount(int32_t value) { currentAmount = value; }
    void UpdateTic();

   private:
    int32_t displayAmount_ = 0;
  };

  static constexpr float TIME_PER_FUSION = 0.7392720580101013f;
  // Column shift of the rows' texts for the active language.
  static inline int languageAdjustmentRows = 0;

  engine::Handle<DialogButton> closeButton, plusButton, minusButton, confirmationButton;
  int iconOffsetX = 0, iconOffsetY = 0;
  engine::Handle<EnchantmentProgressBar> progressBar;
  AsciiString estimatedTime;
  IngredientRow commonRow, rareRow, heroicRow, epicRow, legendaryRow, transcendentRow;
  int ingredientRowX = 0, ingredientRowY = 0;
  engine::Handle<AsciiSprite> petalIcon;
  int confirmationButtonOriginalHeight = 0, initialWindowHeight = 0;

  std::vector<Plan> selectedEnchantmentStack;
  std::vector<int32_t> kiCostStack;
  int selectedUpgradeSteps = 0;
  int32_t fuseKiCost = 0, fusePetalCost = 0;
  int32_t totalIngredientCount = 0;
  int insufficientResourceCounter = 0, insufficientPetalCounter = 0;
  std::optional<Plan> selectedEnchantments;
  Plan simplifiedEnchantmentInventory{};
  TriskelionScreen* triskelionScreen = nullptr;
  std::vector<engine::Handle<Item>> automationItemsUsed;
  bool automationEnabled = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] bool ComputeUpgrade(const Item* targetItem, int steps, bool secondEnchantment);
  void SimplifyEnchantmentMemory();
  [[nodiscard]] static bool IsQualifiedAsIngredient(const Item* item);
  [[nodiscard]] Item* GetNextForAutomation();
  [[nodiscard]] Item* GetNextForAutomation(int32_t bonusValue);
  void ReportTransactionCompleted();

  void HandlePlusPressed();
  void HandleMinusPressed();
  void HandleConfirmationButtonPressed();
  void UpdatePlusMinusButtons();
  void UpdateProgressBar();
  void UpdateIngredientCounts();
  // The row a bonus's ingredients are counted in.
  [[nodiscard]] IngredientRow& RowForBonus(int32_t bonus);
  [[nodiscard]] static int LanguageAdjustmentFor(std::u16string_view languageId);
  // Whole seconds that the fusions of so many ingredients take, ties to even.
  [[nodiscard]] static int32_t EstimateSeconds(int32_t ingredients);

 private:
  [[nodiscard]] Item* CenterItem() const;
  [[nodiscard]] bool SecondEnchantment() const;
  [[nodiscard]] std::array<IngredientRow*, 6> Rows();
  std::string closePath_, plusPath_, minusPath_, confirmPath_, barPath_;
};

}  // namespace glyphrun
