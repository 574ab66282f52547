// Treasure items: their kinds, which the treasure records name by member name, their contents,
// and opening them: each entry turned into a reward, then the rewards granted.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "foundation/core/EnumNames.h"
#include "items/Item.h"
#include "items/records/ItemInTreasure.h"

namespace glyphrun {

class TreasureItem : public Item {
 public:
  enum class Type : int32_t {
    Humble = 0,
    Common = 1,
    Giant = 2,
    Rare = 3,
    Epic = 4,
    Bone = 5,
    Element = 6,
    Lost = 7,
    Ki = 8,
    Gold = 9,
    Skullnata = 10,
    Emerald = 11,
    Sapphire = 12,
    Ruby = 13,
    Prismatic = 14,
    Glitch = 15,
    Gem = 16,
  };

  // One reward of an opening: an item and how many.
  struct Reward {
    engine::Handle<Item> item;
    int32_t count = 1;
    bool isKiCrystal = false;
    bool isDoubleKi = false;
    bool isEnchantment = false;
  };

  using Item::Item;

  // The kind; a key of its own on the prototype ("treasureType"), since "type" names the component.
  Type type = Type::Common;
  std::optional<std::vector<Data::ItemInTreasure>> itemsInTreasure;
  // What the last opening put into the inventory, in reward order.
  std::vector<engine::Handle<Item>> itemsGained;
  std::vector<int32_t> itemAmountsGained;
  // (chest id, chest group id, items gained, amounts gained) after every opening.
  static inline engine::Event<const std::u16string&, const std::u16string&,
                              const std::vector<engine::Handle<Item>>&, const std::vector<int32_t>&>
      OnTreasureOpened;

  // Made once when first needed and kept in the record: every chest is its own group.
  [[nodiscard]] const std::u16string& randomSuffix();
  void SetRandomSuffix(std::u16string suffix) { randomSuffix_ = std::move(suffix); }
  // "treasure_" followed by the random suffix, so chests never stack.
  [[nodiscard]] std::u16string GetGroupId() const override;
  [[nodiscard]] ItemData::Rarity::Type GetRarityType() const override;
  // The best rarity among the entries marked to colour the chest; Common when none is.
  [[nodiscard]] static ItemData::Rarity::Type FindBestRarityInItems(
      const std::vector<Data::ItemInTreasure>& entries);
  [[nodiscard]] static ItemData::Rarity::Type FindBestRarityInItems(
      const std::optional<std::vector<Data::ItemInTreasure>>& entries) {
    return entries ? FindBestRarityInItems(*entries) : ItemData::Rarity::Type::Common;
  }

  void ReadFields(const engine::TemplateFields& fields) override;
  // Every entry's reward in order, in a shared list that the next call reuses.
  [[nodiscard]] std::vector<Reward>& MakeAllRewards();
  // The reward of one entry (a cosmetic for the cosmetic chests); an index past the entries
  // gives an empty reward.
  [[nodiscard]] Reward MakeRewardAt(size_t index);
  [[nodiscard]] static Reward MakeCosmeticReward(size_t index, std::optional<std::u16string_view> collectionId);
  // Ki to the counter, cosmetics skipped (already owned), the rest into the inventory; then
  // the list is cleared and the chest consumed.
  void GrantRewards(std::vector<Reward>& rewards);
  void GrantRewards(std::vector<Reward>&& rewards) { GrantRewards(rewards); }
  // "rS" and "itms"; records with "randomSuffix" are read with the long keys.
  void SerializeMore() const override;
  void ParseMore(std::u16string_view sjson) override;

 private:
  static inline std::vector<Reward> rewardWorkList_;
  mutable std::u16string randomSuffix_;
};

template <>
struct EnumNames<TreasureItem::Type> {
  using E = TreasureItem::Type;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::Humble, u"Humble"},
                                                                  {E::Common, u"Common"},
                                                                  {E::Giant, u"Giant"},
                                                                  {E::Rare, u"Rare"},
                                                                  {E::Epic, u"Epic"},
                                                                  {E::Bone, u"Bone"},
                                                                  {E::Element, u"Element"},
                                                                  {E::Lost, u"Lost"},
                                                                  {E::Ki, u"Ki"},
                                                                  {E::Gold, u"Gold"},
                                                                  {E::Skullnata, u"Skullnata"},
                                                                  {E::Emerald, u"Emerald"},
                                                                  {E::Sapphire, u"Sapphire"},
                                                                  {E::Ruby, u"Ruby"},
                                                                  {E::Prismatic, u"Prismatic"},
                                                                  {E::Glitch, u"Glitch"},
                                                                  {E::Gem, u"Gem"}};
};

}  // namespace glyphrun
