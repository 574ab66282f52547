// Two items that derive from the weapon without being ordinary weapons: the loose enchantment
// (one or two enchantments that move onto another item) and the fissure stone held as a weapon,
// whose damage follows the hero's health and whose colour follows its upgrade level.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Weapon.h"
#include "engine/Math.h"

namespace glyphrun {

class EnchantmentWeapon : public Weapon {
 public:
  static constexpr const char* DOUBLE_ICON_PATH = "Relics/Enchantment/enchantment_double_icon";

  [[nodiscard]] static std::u16string GetEnchantmentDisplayName(ItemData::Rarity::Type rarityType);
  [[nodiscard]] AsciiSprite* GetIcon() override;
  // A loose enchantment chooses among five abilities at most.
  void ParseMore(std::u16string_view sjson) override;
  void Start() override;

 protected:
  void OnRarityChanged() override;
};

class FissureStoneWeapon : public Weapon {
 public:
  engine::Color stoneRarityColor{1, 1, 1, 1};
  int32_t _lastLevel = -1;

  void SetState(State newState) override;
  // Colours the seven sprites once per level change.
  void UpdateEquippedColor();
  void Awake() override;
  void Update() override;
};

}  // namespace glyphrun
