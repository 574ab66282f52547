// An owned item: the component every weapon, shield, potion, chest, skin and collectable
// carries. Its prototype template sets what kind of item it is; the variable state (level,
// element, enchantments, gems, count, flags) is what saves keep, as the item record text.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "abilities/MultiIDs.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "items/ItemData.h"
#include "script/expose/RuneweaveMembers.h"

namespace Runeweave {
class Value;
}

namespace glyphrun {

class Character;
class Cosmetic;
class AsciiSprite;

class Item : public engine::Component, public IRuneweaveBindable {
 public:
  struct Description {
    std::u16string line1;
    std::u16string line2;
    std::u16string line3;
  };

  Item() = default;
  // An item made in code rather than from a prototype (tests, stand-ins).
  Item(std::u16string itemId, int32_t itemLevel) : id(std::move(itemId)), level(itemLevel) {}

  // ---- Configuration, set on the prototype.
  std::u16string id;
  std::u16string secondaryId;
  std::u16string displayName;
  int32_t level = 1;
  int32_t complexity = 0;
  bool isSocketed = false;
  bool procGenAbilities = false;
  bool isLost = false;
  bool appearInDrops = false;
  std::u16string iconPath;
  std::u16string hudSymbol;
  bool canCraftOnAnvil = true;
  bool canBreakApart = false;
  bool canUnmake = false;
  bool canMutateOnMoondial = false;
  bool canBoostLostItem = false;
  bool isAdornable = false;
  bool isBigGem = false;
  bool isSmallGem = false;
  bool showBasicStats = true;
  bool showLevelInTitle = true;
  int32_t collectionGoal = -1;
  int32_t sortValue = 0;
  std::vector<std::u16string> tags;
  ItemData::Element element = ItemData::Element::Stone;
  std::vector<std::string> preloadDependencies;
  std::vector<ItemData::Stat> baseStats;
  std::vector<ItemData::Ability> baseAbilities;
  std::vector<std::u16string> baseAbilityIds;
  Description description;

  // ---- Variable state.
  MultiIDs multiIds;
  std::optional<std::vector<std::u16string>> extraAbilityIds;
  std::optional<std::vector<ItemData::Ability>> abilities;
  int32_t rngSeed = 0;
  std::optional<ItemData::Gems> gems;
  int32_t count = 1;
  int32_t lostCount = 0;
  int32_t lostBoostsUsed = 0;
  bool isShiny = false;
  std::u16string nameTag;
  std::u16string signature;
  std::optional<std::u16string> cosmeticId;
  engine::Handle<Cosmetic> cosmetic;
  bool hasEverShownHiddenMaxLevelAbility = false;
  engine::Handle<Character> Owner;
  bool abilitiesLoaded = false;
  engine::Event<Item&> OnExecute;

  [[nodiscard]] bool hasInteracted() const { return hasInteracted_; }
  virtual void SetHasInteracted(bool value) { hasInteracted_ = value; }
  [[nodiscard]] bool isNamed() const { return !nameTag.empty(); }
  [[nodiscard]] bool isSigned() const { return !signature.empty(); }

  // Enchantments. The setters call OnRarityChanged; EditRarity changes fields in place
  // without it (null when there is none).
  [[nodiscard]] const std::optional<ItemData::Rarity>& rarity() const { return rarity_; }
  [[nodiscard]] const std::optional<ItemData::Rarity>& secondRarity() const { return secondRarity_; }
  void SetRarity(std::optional<ItemData::Rarity> value);
  void SetSecondRarity(std::optional<ItemData::Rarity> value);
  [[nodiscard]] ItemData::Rarity* EditRarity() { return rarity_ ? &*rarity_ : nullptr; }
  [[nodiscard]] ItemData::Rarity* EditSecondRarity() { return secondRarity_ ? &*secondRarity_ : nullptr; }

  // ---- Record text. FromString and ToString go through the item factory.
  [[nodiscard]] static Item* FromString(std::u16string_view sjson);
  [[nodiscard]] virtual std::u16string ToString() const;
  [[nodiscard]] std::u16string SerializeData(bool includeNameTag) const;
  void ParseData(std::u16string_view sjson);
  // A kind's own keys, written into and read from the same data record.
  virtual void SerializeMore() const {}
  virtual void ParseMore(std::u16string_view /*sjson*/) {}

  // ---- Identity and looks.
  [[nodiscard]] virtual std::u16string GetGroupId() const;
  // A random file-name-like suffix (eight lower-case letters or digits, a point, three more)
  // for the group ids of items that never stack.
  [[nodiscard]] static std::u16string MakeRandomSuffix();
  [[nodiscard]] virtual std::u16string GetName() const;
  [[nodiscard]] virtual ItemData::Rarity::Type GetRarityType() const;
  [[nodiscard]] virtual ItemData::Rarity::Type GetSecondRarityType() const;
  [[nodiscard]] int32_t GetRarityBonus() const { return rarity_ ? rarity_->levelBonus() : 0; }
  [[nodiscard]] int32_t GetSecondRarityBonus() const {
    return secondRarity_ ? secondRarity_->levelBonus() : 0;
  }
  [[nodiscard]] virtual std::optional<std::u16string> GetDescription() const { return std::nullopt; }
  [[nodiscard]] virtual engine::Color GetLabelColor() const;
  [[nodiscard]] virtual engine::Color GetSecondLabelColor() const;
  [[nodiscard]] Cosmetic* GetCosmetic();
  // The shared icon of iconPath; null when there is none.
  [[nodiscard]] virtual AsciiSprite* GetIcon();

  // ---- Costs and points.
  [[nodiscard]] int64_t ComputeRerollCost() const;
  [[nodiscard]] int32_t ComputeSplitApartCost() const;
  [[nodiscard]] int32_t ComputeGearPoints() const;
  // The binding object scripts see (src/script/bindings/objects).
  [[nodiscard]] Runeweave::Value rwObject();
  // The getters scripts read (ItemScript.cpp).
  void CollectRuneweaveMembers(RuneweaveMembers& members) override;
  [[nodiscard]] int32_t GetNextLostCountGoal() const;
  [[nodiscard]] int32_t GetLostBoostPoints() const;

  virtual void Execute() { FireOnExecute(); }
  void FireOnExecute() { OnExecute.Raise(*this); }
  void PreloadDependencies() const;
  // ---- Abilities (ItemAbilities.cpp). Builds the ability list once (abilities and gems).
  void LoadAbilities();
  // Enchantable entries: base stats, prototype abilities, known ids of the two id lists.
  [[nodiscard]] int32_t GetTotalAbilityCount() const;
  [[nodiscard]] ItemData::Ability MakeBaseAbilityFromStat(const ItemData::Stat& stat) const;
  void LoadAbility(std::optional<ItemData::Ability> ability, bool applyRarity, bool applyRarity2);
  // False when the factory has no ability of that id.
  bool LoadAbilityById(std::u16string_view abilityId, bool applyRarity, bool applyRarity2);
  void ApplyAbility(const ItemData::Ability& abilityData);
  void CleanupAbility(const ItemData::Ability& abilityData);
  void InitStatModController();
  // Gems: slot 0 big A, 1 big B, 2..5 small A..D.
  void SetGemstone(std::optional<ItemData::Gemstone> gemstone, int32_t index);
  void RemoveGemstone(const ItemData::Gemstone& gemstone);
  [[nodiscard]] std::optional<ItemData::Gemstone> GetGemstoneByIndex(int32_t index) const;
  void SetGemstoneByIndex(int32_t index, std::optional<ItemData::Gemstone> value) { SetGemstone(std::move(value), index); }
  [[nodiscard]] int32_t GetGemstoneIndex(const ItemData::Gemstone& gemstone) const;
  void LoadGemAbilities();
  void LoadGemAbilities(int32_t slot);
  void ClearGemAbilities(int32_t slot);
  void ClearAllGemAbilities();
  void RefreshGemAbilitiesFromSockets();
  void UpdateGemWeaponStats();
  void LoadGemAbility(int32_t slot, ItemData::Ability ability);
  void LoadGemAbility(int32_t slot, float value, ItemData::Stat::Type statType, std::u16string_view prefab,
                      ItemData::Ability::ApplyWhen applyWhen, ItemData::Ability::ApplyTo applyTo);
  static void RemoveDataHeavyCustomParamsForGemAbility(ItemData::Ability& ability);
  static void RemoveDataHeavyCustomParamsForGemStat(ItemData::Stat& stat);
  [[nodiscard]] static ItemData::Stat* GetGemTargetStat(ItemData::Ability* ability);
  // The abilities each socketed gem added, by slot.
  std::map<int32_t, std::vector<ItemData::Ability>> gemAbilitiesByGemstone;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 protected:
  virtual void OnRarityChanged() {}

 private:
  void HandleCharacterEquippedWeapon(Character* character, Item* weapon);
  void HandleCharacterUnequippedWeapon(Character* character, Item* weapon);
  void HandleCharacterAttackEnded(Character* character, Character* target, Item* weapon);

 private:
  Runeweave::Value GetIdValue();
  Runeweave::Value GetNameValue();
  Runeweave::Value GetGroupIdValue();
  Runeweave::Value GetCountValue();
  Runeweave::Value GetLevelValue();
  Runeweave::Value GetDisplayLevelValue();
  Runeweave::Value GetComplexityValue();
  Runeweave::Value GetIsSocketedValue();
  Runeweave::Value GetElementValue();
  Runeweave::Value GetRarityValue();
  Runeweave::Value GetRarityLevelValue();
  Runeweave::Value GetRarityQualityValue();
  Runeweave::Value GetSecondRarityValue();
  Runeweave::Value GetSecondRarityLevelValue();
  Runeweave::Value GetSecondRarityQualityValue();
  Runeweave::Value GetOwnerValue();
  Runeweave::Value GetSjsonValue();

  std::optional<ItemData::Rarity> rarity_;
  std::optional<ItemData::Rarity> secondRarity_;
  bool hasInteracted_ = false;
};

}  // namespace glyphrun
