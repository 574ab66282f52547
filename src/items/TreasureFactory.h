// The treasure factory. For now no treasure data is loaded, so no treasure id resolves; the
// list of possible elements follows the available quests, and a made treasure item carries
// the id and contents it was given. Methods are virtual so tests can supply treasures.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "foundation/records/ItemInTreasure.h"
#include "foundation/records/Treasure.h"
#include "items/ItemData.h"
#include "items/TreasureItem.h"
#include "persistence/KeptSection.h"

namespace glyphrun {

class Character;
class CharacterBurstSpawner;
class CharacterTreasureSpawner;

// Its section of the progress data is written back as it was read, until it keeps its own.
class TreasureFactory : public engine::Component,
                        public engine::Singleton<TreasureFactory>,
                        public KeptSection {
 public:
  [[nodiscard]] static TreasureFactory* singleton() { return instance(); }

  // The factory's draws start again from this seed.
  virtual void SetSeed(int32_t seed) { seed_ = seed; }
  // Poison, then one element for each of the element locations that is available.
  [[nodiscard]] virtual std::vector<ItemData::Element> MakeListOfPossibleElements() const;
  [[nodiscard]] virtual std::optional<Data::Treasure> GetTreasureWithId(std::u16string_view /*treasureId*/,
                                                                        int32_t /*starDifficulty*/,
                                                                        std::u16string_view /*questId*/) {
    return std::nullopt;
  }
  // A new chest object owned by the caller.
  [[nodiscard]] virtual TreasureItem* MakeTreasureItem(
      std::u16string_view shopId, std::u16string_view treasureId,
      const std::vector<ItemData::Element>& possibleElements,
      const std::optional<std::vector<Data::ItemInTreasure>>& itemsInTreasure);

  // A new chest object of the kind and its treasure spawner; none while no chests are shipped.
  [[nodiscard]] virtual CharacterTreasureSpawner* GetTreasureSpawnerForType(TreasureItem::Type /*type*/) {
    return nullptr;
  }

  // The treasure drop added to the character; none while no treasure data is loaded.
  virtual CharacterBurstSpawner* AddTreasureToCharacter(std::u16string_view /*treasureId*/,
                                                        Character& /*character*/) {
    return nullptr;
  }

  // The chance of each of the ten treasure kinds in a drop of the location's expected
  // treasure; none while no treasure data is loaded.
  [[nodiscard]] virtual std::array<float, 10> GetTreasureProbabilities(std::u16string_view /*expectedTreasureId*/,
                                                                       int32_t /*difficulty*/,
                                                                       std::u16string_view /*questId*/) {
    return {};
  }

  [[nodiscard]] int32_t seed() const { return seed_; }
  // The unique items' share of a drop, which events' boosts are told against; 0 while no
  // treasure data is loaded.
  float uniqueCoefficient = 0;

 private:
  int32_t seed_ = 0;
};

}  // namespace glyphrun
