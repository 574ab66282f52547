// The treasure factory: which treasure a drop gives (drop collections by weighted incidence,
// random kinds by per-star chances), what a chest of each kind holds (item pools of the
// shops, one rarity roll per chest, special contents) and the timed chances of special items.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Curve.h"
#include "engine/DateTime.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "foundation/Utils.h"
#include "items/ItemData.h"
#include "items/TreasureItem.h"
#include "items/records/AllTreasureData.h"
#include "items/records/ItemInTreasure.h"
#include "items/records/Treasure.h"

namespace glyphrun {

class Character;
class CharacterBurstSpawner;
class CharacterTreasureSpawner;
struct ShopData;

class TreasureFactory : public engine::Component, public engine::Singleton<TreasureFactory> {
 public:
  using RarityTable = std::vector<int32_t>;
  // Slots Humble, Common, Giant, Rare, Epic, Gold, Emerald, Sapphire, Ruby, Skullnata.
  using Probabilities = std::array<float, 10>;
  // Collections nested deeper than this are taken for a cycle.
  static constexpr int32_t MAX_COLLECTION_DEPTH = 16;

  [[nodiscard]] static TreasureFactory* singleton() { return instance(); }

  // ---- Configuration (template fields).
  std::string treasureDescriptions;
  std::string treasureDrop0, treasureDrop1, treasureDrop2, treasureDrop3, treasureDrop4;
  std::string treasureDropGold, treasureDropEmerald;
  // Chests of the kinds that foes drop as fixed kinds; none set falls back to treasureDrop0.
  std::string treasureDropSkullnata, treasureDropPrismatic, treasureDropGlitch, treasureDropGem;
  RarityTable rarityChancesFTUE;
  RarityTable rarityChancesHumbleTreasure{122880, 1024, 64, 0, 0, 0, 0};
  RarityTable rarityChancesCommonTreasure{109600, 1024, 61, 11, 0, 0, 0};
  RarityTable rarityChancesGiantTreasure{15800, 2180, 158, 32, 0, 0, 0};
  RarityTable rarityChancesRareTreasure{1000, 530, 240, 27, 3, 0, 0};
  RarityTable rarityChancesEpicTreasure{200, 26, 90, 69, 14, 1, 0};
  RarityTable rarityChancesSkullTreasure{400, 50, 240, 101, 8, 1, 0};
  RarityTable rarityChancesEmeraldTreasure{200, 26, 90, 69, 14, 1, 0};
  engine::Curve uniqueP;
  engine::Curve moonP;
  float uniqueCoefficient = 0;
  float goldCoefficient = 0;
  float moonbloomBudCoefficient = 0;
  float hourglassCoefficient = 0;
  float resonantClayCoefficient = 0;

  // ---- State.
  Data::AllTreasureData treasureData;
  std::map<std::u16string, Data::Treasure, std::less<>> treasuresById;
  std::map<std::u16string, Data::TreasureDropCollection, std::less<>> treasureCollectionsById;
  engine::DateTime uniqueDate, crystalDate, goldDate, moonbloomBudDate, hourglassDate, resonantClayDate;
  // Gates unique drops and the writing of the save section.
  static inline bool UNIQUE_ENABLED = true;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  // ---- Loading and state.
  void LoadTreasureData();
  // Reads the descriptions from text (LoadTreasureData reads the asset through it).
  void LoadTreasureData(std::u16string_view text);
  void InitUniqueDefaultValues();
  void ClearProgress();
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& sjson);

  // The loot generator: seeded from the clock when first used.
  [[nodiscard]] static engine::IRandom& LootRandom();
  virtual void SetSeed(int32_t seed);
  static void SetRandom(std::unique_ptr<engine::IRandom> randomObj);
  // Back to a clock-seeded generator made on next use (tests).
  static void ResetRandom();
  template <class T>
  static void Shuffle(std::vector<T>& list);

  // ---- Drops.
  [[nodiscard]] std::optional<Data::Treasure> GetTreasureWithId(std::u16string_view treasureId);
  [[nodiscard]] virtual std::optional<Data::Treasure> GetTreasureWithId(std::u16string_view treasureId,
                                                                        int32_t starDifficulty,
                                                                        std::u16string_view questId);
  [[nodiscard]] Data::Treasure MakeRandomTreasureType(const Data::Treasure& treasure, int32_t starDifficulty,
                                                      std::u16string_view questId);
  [[nodiscard]] Probabilities GetTreasureProbabilities(std::u16string_view treasureId, int32_t starDifficulty,
                                                       std::u16string_view questId) const;
  [[nodiscard]] float GetEventCoeficient(std::u16string_view questId) const;
  // The treasure drop added to the character; none while no drop component is made.
  virtual CharacterBurstSpawner* AddTreasureToCharacter(std::u16string_view treasureId, Character& character);
  // A new chest object of the kind and its treasure spawner; none when its template does not load.
  [[nodiscard]] virtual CharacterTreasureSpawner* GetTreasureSpawnerForType(TreasureItem::Type type);

  // ---- Chests and contents.
  // A new chest object owned by the caller.
  [[nodiscard]] virtual TreasureItem* MakeTreasureItem(
      std::u16string_view shopId, std::u16string_view treasureId,
      const std::vector<ItemData::Element>& possibleElements,
      const std::optional<std::vector<Data::ItemInTreasure>>& itemsInTreasure);
  // A shiny chest of the id: the one shiny item the player lacks most, or a plain shine.
  [[nodiscard]] TreasureItem* MakeShinyTreasure(int32_t rarityBonus, int32_t itemLevel,
                                                std::u16string_view treasureId);
  [[nodiscard]] std::vector<Data::ItemInTreasure> MakeShinyItemsInTreasure(int32_t rarityBonus,
                                                                           int32_t itemLevel) const;
  [[nodiscard]] static std::vector<std::u16string> MakeListOfPossibleShinyItemIds();
  [[nodiscard]] std::vector<Data::ItemInTreasure> MakeShopTreasureData(
      std::u16string_view shopId, TreasureItem::Type type,
      const std::vector<ItemData::Element>& possibleElements);
  // Poison, then one element for each of the element locations that is available.
  [[nodiscard]] virtual std::vector<ItemData::Element> MakeListOfPossibleElements() const;
  [[nodiscard]] const RarityTable* GetRarityChancesForTreasureType(TreasureItem::Type type) const;
  [[nodiscard]] static ItemData::Rarity::Type SelectRarity(const RarityTable* rarityChances);
  // Developer check: 30 draws from the epic table, one log line per rarity type with its count.
  void TestSelectRarity() const;
  [[nodiscard]] std::vector<Data::ItemInTreasure> MakeItemsForTreasure(
      const ShopData* shopData, int32_t itemCount, std::u16string_view permutableEntriesKey,
      const RarityTable* rarityChances, const std::vector<ItemData::Element>& possibleElements);
  [[nodiscard]] static Data::ItemInTreasure MakeOneItemForTreasure(
      std::u16string_view itemId, int32_t level, int32_t count,
      const std::vector<ItemData::Element>& possibleElements, ItemData::Rarity::Type rarity);
  [[nodiscard]] static Data::ItemInTreasure MakeUniqueForTreasure(std::u16string_view itemId);
  [[nodiscard]] std::vector<Data::ItemInTreasure> MakeRandomUniqueForTreasure();
  [[nodiscard]] static Data::ItemInTreasure MakeCrystalsForTreasure(int32_t minInclusive,
                                                                    int32_t maxExclusive);
  [[nodiscard]] static Data::ItemInTreasure MakePetalsForTreasure(int32_t count);
  [[nodiscard]] static Data::ItemInTreasure MakeKiForTreasure();
  void AddSkullnataItems(std::vector<Data::ItemInTreasure>& items, const ShopData* shopData,
                         const RarityTable* rarityChances,
                         const std::vector<ItemData::Element>& possibleElements);
  void AddEmeraldItems(std::vector<Data::ItemInTreasure>& items);
  static void AddGemItems(std::vector<Data::ItemInTreasure>& items,
                          const std::vector<ItemData::Element>& possibleElements);

  // True when the loot generator's NextDouble() >= 1 - chance.
  [[nodiscard]] static bool RNG(double chance);
  [[nodiscard]] bool EvalUnique() const;
  [[nodiscard]] bool EvalCrystal() const;
  [[nodiscard]] bool EvalGold() const;
  [[nodiscard]] bool EvaluateMoonbloomBud() const;
  [[nodiscard]] bool EvaluateHourglass() const;
  [[nodiscard]] bool EvaluateResonantClay() const;

  // The kind a chest item id stands for.
  [[nodiscard]] static TreasureItem::Type TypeForTreasureId(std::u16string_view treasureId);

 private:
  // The item of the id from its prototype, or a bare chest of that id when none makes one.
  [[nodiscard]] static TreasureItem* MakeChestObject(std::u16string_view treasureId);
  [[nodiscard]] std::optional<Data::Treasure> ResolveTreasure(std::u16string_view treasureId,
                                                              int32_t starDifficulty,
                                                              std::u16string_view questId);
  [[nodiscard]] Probabilities ProbabilitiesOf(std::u16string_view treasureId, int32_t starDifficulty,
                                              std::u16string_view questId, int32_t depth, bool& cycle) const;
  [[nodiscard]] bool EvalTimed(float weight, const engine::Curve& curve, const engine::DateTime& date) const;
  [[nodiscard]] std::u16string RunningQuestId() const;

  static inline std::unique_ptr<engine::IRandom> random_;
};

template <class T>
void TreasureFactory::Shuffle(std::vector<T>& list) {
  engine::IRandom& shared = Utils::random();
  size_t n = list.size();
  while (n > 1) {
    const auto k = static_cast<size_t>(shared.Next(static_cast<int>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

}  // namespace glyphrun
