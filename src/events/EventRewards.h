// An event's reward track: a free and a premium list read from the event's reward asset, the
// points earned along them, and the items both tracks pay once the event has ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"
#include "items/ItemData.h"
#include "items/records/EventRewardCollection.h"

namespace glyphrun {

class Item;
class TreasureItem;

class EventRewards {
 public:
  static constexpr int32_t MAX_FINAL_RARITY_BONUS = 16;
  static constexpr int32_t MAX_FINAL_STAR_LEVEL = 11;

  // None: the event's track never loaded; nothing is earned or paid.
  std::optional<Data::EventRewardCollection> data;
  int32_t rewardPoints = 0;
  int32_t previousPoints = 0;
  engine::DateTime eventStartDate{};
  int32_t claimedFreeIndex = -1;
  int32_t claimedPremiumIndex = -1;
  static inline std::vector<ItemData::Element> possibleElements;

  // The smaller track's length; 0 without data.
  [[nodiscard]] int32_t maxRewardPoints() const;
  // Of the last special treasure reached on the free track; 0 when none.
  [[nodiscard]] int32_t treasureRarityBonus() const;
  [[nodiscard]] int32_t treasureStarLevel() const;

  void AddRewardPoints(int32_t amount) {
    previousPoints = rewardPoints;
    rewardPoints += amount;
  }
  // The items earned on both tracks, identical ones merged, then the final event treasure.
  [[nodiscard]] std::vector<Item*> CollectRewards(bool includePremium, bool checkDuplicateSignedItem);
  [[nodiscard]] std::optional<std::u16string> GetItemSignature() const;
  [[nodiscard]] static Item* InstantiateItem(const Data::EventReward& entryData,
                                             const engine::DateTime& eventStartDate);
  [[nodiscard]] static TreasureItem* InstantiateTreasure(const Data::EventReward& entryData);

  void ClearProgress();
  void Parse(const std::optional<std::u16string>& sjson);
  [[nodiscard]] std::u16string Serialize() const;

 private:
  [[nodiscard]] const Data::EventReward* LastSpecialReached() const;
  void CollectTrack(const std::vector<Data::EventReward>& track, int32_t claimedIndex,
                    std::vector<Item*>& items, std::vector<std::pair<std::u16string, Item*>>& merged) const;
};

}  // namespace glyphrun
