// The equipment loadouts on the number keys: Control and a number stores what the hero holds,
// the number alone equips it again, with a one-line message of what was equipped or is gone.
// Loadouts hold item group ids, follow crafted items, and are saved as "utility_belt".
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actors/Weapon.h"
#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class Item;
class Weapon;

class UtilityBeltKeyShortcuts : public engine::Component, public engine::Singleton<UtilityBeltKeyShortcuts> {
 public:
  struct Loadout {
    int32_t index = 0;
    std::u16string leftHand;
    std::u16string rightHand;
    std::u16string faerie;
    std::u16string leftItemName;
    std::u16string rightItemName;
    std::u16string faerieItemName;
    bool leftItemInvalid = false;
    bool rightItemInvalid = false;
    bool faerieItemInvalid = false;
    bool hasAnyInvalid = false;
  };

  static constexpr std::u16string_view LOADOUT_SAVED_MESSAGE = u" Loadout saved. Press {0} to recall equipment. ";
  static constexpr std::u16string_view LOADOUT_RECALLED_MESSAGE_1 = u" Equipped: {0} ";
  static constexpr std::u16string_view LOADOUT_RECALLED_MESSAGE_2 = u" Equipped: {0} and {1} ";
  static constexpr std::u16string_view LOADOUT_RECALLED_MESSAGE_3 = u" Equipped: {0}, {1} and {2} ";
  static constexpr std::u16string_view LOADOUT_INVALID_1 = u" {0} is no longer in your inventory. ";
  static constexpr std::u16string_view LOADOUT_INVALID_2 = u" {0} and {1} are no longer in your inventory. ";
  static constexpr std::u16string_view LOADOUT_INVALID_3 =
      u" {0}, {1} and {2} are no longer in your inventory. ";

  [[nodiscard]] static UtilityBeltKeyShortcuts* singleton() { return instance(); }

  // Ask: whether the player types in the program editor during play, when the number keys are
  // the editor's. The editor fills it when it is made; until then they are the belt's.
  static inline std::function<bool()> programEditorHasKeys;

  bool inputEnabled = true;
  bool printEnabled = true;
  int32_t selectedIndex = -1;

  void Awake() override;
  void Update() override;

  Loadout& SaveLoadout(int32_t bindingIndex, bool showMessage);
  void RecallLoadout(int32_t bindingIndex);
  [[nodiscard]] const Loadout* GetLoadout(int32_t bindingIndex) const;
  [[nodiscard]] const std::vector<Loadout>& Loadouts() const { return loadouts_; }
  // Empty criteria leave the slot empty.
  void SetLoadout(int32_t bindingIndex, std::u16string_view left, std::u16string_view right,
                  std::u16string_view faerie);
  void UpdatedSelectedLoadoutFromCurrentEquipment();
  void CheckForInvalidItems();
  void ReportCraft(std::u16string_view ingredientItemId, std::u16string_view ingredientItemGroupId,
                   int32_t ingredientHandType, const Weapon* resultingItem);
  // Items that are not weapons are skipped.
  void ReportCraft(const Item* ingredientItem, const Item* resultingItem);
  void CheckUserInterfaceFTUE();

  void ClearProgress();
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& sjson);

  // "Name" or "Name ☆☆" as the loadout stores it.
  [[nodiscard]] static std::u16string ItemName(const Item& item);

 private:
  Loadout* Find(int32_t bindingIndex);
  void Check(Loadout& loadout) const;
  void PrintRecall(std::u16string_view format, const std::vector<std::u16string>& names) const;
  void EvaluateBinding(int32_t n);

  // Creation order (the saved order); the index map points into it by position.
  std::vector<Loadout> loadouts_;
  std::map<int32_t, size_t> loadoutsDict_;
};

}  // namespace glyphrun
