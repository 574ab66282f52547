// The panel that describes one item: starred title, signature, gear power, icon with gem marks,
// count, the description and ability lines, the weapon's stat grid, the Use, Apply and Edit
// buttons and a prismatic cosmetic's colour picker. Rows are trimmed, top first, when the panel
// would grow past its tallest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/records/Resource.h"
#include "items/ItemData.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"
#include "ui/Separator.h"

namespace glyphrun {

class AsciiColorPicker;
class AsciiSprite;
class DialogButton;
class Item;
class PrismaticCosmetic;
class Weapon;

class ItemDetailsDialog : public DialogNineSlice {
 public:
  enum class ItemDetailsState : int32_t { Normal = 0, ColorPicker = 1 };

  // One collected ability line: the ability, its merge key and the summed value.
  struct AbilityEntry {
    const ItemData::Ability* ability = nullptr;
    std::u16string key;
    float value = 0;
    bool hasValue = false;
  };
  // One cell of the stat grid, rows relative to the grid's top.
  struct StatCell {
    AsciiString label;
    AsciiString value;
  };

  int maxLayoutHeight = 23;
  AsciiString title, signature, gearPower, itemExtraInfo, lostSubtitle, itemCountLabel, timer;
  int iconPadTop = 0, iconPosX = 0, iconPosY = 0;
  int baseStatsOffsetY = 0;
  int baseStatsColumnCount = 3, baseStatsColumnSpacing = 12, baseStatsRowSpacing = 1;
  AsciiString baseStatLabel, baseStatValue;
  std::vector<StatCell> baseStats;
  Separator separator;
  int descriptionPadTop = 0;
  int descriptionMaxWidth = 9999;
  AsciiString descriptionLine1;
  std::vector<AsciiString> descriptionLines;
  engine::Handle<DialogButton> closeButton, useButton, applyButton, editButton;
  // Colours a prismatic cosmetic, live, while the dialog is in its ColorPicker state.
  engine::Handle<AsciiColorPicker> colorPicker;
  engine::Handle<PrismaticCosmetic> prismaticCosmetic;
  ItemDetailsState currentItemDetailsState = ItemDetailsState::Normal;
  // The workstation that offers the reroll hooks its own handler on this button and does it.
  engine::Handle<DialogButton> rerollEnchantmentButton;
  AsciiString rerollCost, rerollDiscount;
  // Tics the reroll cost blinks red for want of the resource.
  int insufficientKiForReroll = 0;
  engine::Event<> OnUsePressed;
  engine::Event<DialogButton*> OnApplyPressed;
  // Tics the bloom button blinks red for want of crystal powder.
  int insufficientCrystalPowderCount = 0;
  int lastPowderCost = -1;
  // Where the icon was last drawn; the bloom plays there.
  int iconLastDrawnX = 0, iconLastDrawnY = 0;

  bool isIconTall = false;
  int initialHeight = 0, initialPosY = 0, initialDescriptionPosY = 0;
  bool trimTop = false, trimSeparator = false, trimBasicStats = false, trimIconTop = false;
  engine::Color initialTitleColor{1, 1, 1, 1}, initialDescriptionColor{1, 1, 1, 1}, initialBorderColor{1, 1, 1, 1};
  bool hasReroll = false;
  bool forceDrawRegardlessOfState = false;
  int customButtonsTotalWidth = 0, customElementsLayoutHeight = 0;
  int basicStatsLayoutSpaceY = 0, basicStatsRowCount = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void LateUpdate() override;

  [[nodiscard]] Item* item() const { return item_.get(); }
  void SetItem(Item* item);
  [[nodiscard]] AsciiSprite* icon() const { return icon_.get(); }
  [[nodiscard]] bool IsDisabled() const { return CurrentState() == State::Disabled; }

  void SetCount(int value);
  void SetItemDetailsState(ItemDetailsState state);
  // Entering Idle returns the dialog to its Normal state.
  void SetState(State newState) override;
  [[nodiscard]] bool HasReroll() const;
  [[nodiscard]] static std::u16string MakeCostString(Data::Resource resource, int64_t amount);
  void HandleRerollEnchantmentPressed();
  virtual void UpdateContents();
  virtual void RecalculateHeight();
  virtual void UpdateIcon();
  // The icon a subclass shows in place of the item's own.
  void SetShownIcon(AsciiSprite* sprite);
  // A bud's use button: "tid_relic_57_bloom" once due, else its powder cost in magenta.
  void UpdateBloomButton();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // ---- The description block and the stat grid.
  void RecycleDescriptionLines() { descriptionLines.clear(); }
  void AddDescriptionLine(const std::u16string& message, bool rarityTint, bool breakLinesIfNeeded,
                          bool secondRarityTint);
  void BuildDescription();
  void BuildBasicStats();
  void AddBasicStat(const std::u16string& label, const std::u16string& value, ItemData::Rarity::Type rarity,
                    bool useSecondRarity);
  void LayoutBasicStats(int columnCount, int columnSpacing, int rowSpacing);
  // The cells' offsets from the grid's origin, parallel to baseStats.
  std::vector<std::pair<int, int>> statCellOffsets;

  [[nodiscard]] static std::u16string GetAbilityDescriptionCombineKey(const ItemData::Ability* ability,
                                                                      const std::u16string& fallbackUniqueKey);
  [[nodiscard]] static bool ShouldKeepAbilityDescriptionSeparate(const ItemData::Ability& ability);
  [[nodiscard]] static float CombineAbilityDescriptionStatValues(const ItemData::Ability& ability,
                                                                 float existingValue, float nextValue);
  [[nodiscard]] static int ComputeDamageDisplay(const Weapon& weapon);
  // Damage over one attack's tics in seconds, single precision, "0.##".
  [[nodiscard]] static std::u16string FormatDamagePerSecond(int damage, int castTics, int perfTics, int cooldownTics);
  [[nodiscard]] static ItemData::Rarity::Type GetRarityTypeForStatType(const Item& item, ItemData::Stat::Type type,
                                                                       bool& useSecondRarity);

 private:
  void UpdateColorPicker();

  engine::Handle<Item> item_;
  engine::Handle<AsciiSprite> icon_;
  std::string closePath_, usePath_, applyPath_, editPath_, rerollPath_, colorPickerPath_;
  // The grid's running sums, gathered while the ability lines are built.
  int healthSum_ = 0, attackSpeedSum_ = 0;
  float evadeSum_ = 0, armorPerSecondSum_ = 0, maxArmorSum_ = 0;
  bool started_ = false;
};

}  // namespace glyphrun
