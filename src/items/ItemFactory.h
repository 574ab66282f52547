// The one place items come from: loads the item prototypes listed in the item list over the
// first frames, keeps them by id, makes items from them, reads the recipes, the craft book
// and the ability definitions, and converts raw levels to the stars players see.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Random.h"
#include "engine/Singleton.h"
#include "items/Item.h"
#include "items/ItemCombination.h"
#include "items/ItemData.h"

namespace engine {
struct Template;
class GameObject;
class Object;
}  // namespace engine

namespace glyphrun {

class ItemFactory : public engine::Component, public engine::Singleton<ItemFactory> {
 public:
  static constexpr int32_t MAX_DISPLAY_LEVEL = 11;
  static constexpr int32_t MAX_GEM_DISPLAY_LEVEL = 4;
  static constexpr int32_t MAX_ENCHANTMENT = 21;
  // Loads in flight at once; one new load starts per frame.
  static constexpr int32_t MAX_PENDING_LOADS = 4;
  // A prototype that fails this many times is given up (logged), so start-up still ends.
  static constexpr int32_t MAX_LOAD_ATTEMPTS = 5;

  // How prototypes are fetched: at once where possible, else later (the callback gets null
  // on failure). Tests replace it.
  class PrefabLoader {
   public:
    virtual ~PrefabLoader() = default;
    [[nodiscard]] virtual const engine::Template* TryLoadNow(const std::string& path);
    virtual void LoadLater(const std::string& path, std::function<void(const engine::Template*)> done,
                           const engine::Object* owner);
  };

  // ---- Configuration (template fields).
  std::string listOfItems;
  std::string itemAbilities;
  float maxLevelDistanceToCombine = 0.999999f;

  // ---- State.
  std::deque<std::string> itemPrefabPaths;
  int32_t pendingLoads = 0;
  std::vector<std::u16string> uniqueIds;
  std::vector<ItemCombination> allCombinations;
  std::map<std::u16string, ItemCombination> combinationsDict;
  std::vector<CraftPage> craftBookPages;
  std::vector<ItemData::Ability> allAbilities;
  std::vector<std::u16string> baseStats1;
  std::vector<std::u16string> baseStats2;
  std::vector<std::u16string> passiveAbilities;
  // Raised with (item before, item after) by an enchantment reroll.
  static inline engine::Event<Item*, Item*> OnReroll;

  [[nodiscard]] static ItemFactory* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  // ---- Text assets. Each logs what it cannot read and keeps what it could.
  void ReadItemList(std::u16string_view text);
  void ReadAbilities(std::u16string_view text);
  void SetPrefabLoader(std::unique_ptr<PrefabLoader> loader) { loader_ = std::move(loader); }

  // ---- Prototypes.
  [[nodiscard]] bool HasLoadedAllPrefabs() const { return itemPrefabPaths.empty() && pendingLoads == 0; }
  // One step of the per-frame loading.
  void LoadNextPrefab();
  // Registers a loaded prototype (its object is kept inactive, so it never runs).
  void AddPrefab(engine::GameObject* object, std::string_view path);
  // Builds the prototype object from its template and registers it.
  void AddPrefab(const engine::Template& prototype, std::string_view path);
  void AddPrefab(Item* item, std::string_view path);
  [[nodiscard]] static const Item* GetPrefabForId(std::u16string_view itemId);
  // Whether the item exists, without the error of a failed look-up.
  [[nodiscard]] static bool HasPrefab(std::u16string_view itemId);
  [[nodiscard]] static bool IsTreasure(std::u16string_view itemId);

  // ---- Making items: each a new object under the factory, owned by the caller; null when
  // the id is unknown (logged).
  [[nodiscard]] static Item* MakeItem(std::u16string_view itemId);
  [[nodiscard]] static Item* MakeItemWithLevel(
      std::u16string_view itemId, int32_t level, const std::optional<ItemData::Rarity>& rarity = std::nullopt,
      const std::optional<ItemData::Rarity>& secondRarity = std::nullopt);
  [[nodiscard]] static Item* MakeItemWithLevelAndAbilities(
      std::u16string_view itemId, int32_t level, ItemData::Element element, int32_t rngSeed,
      const std::optional<ItemData::Rarity>& rarity, const std::optional<ItemData::Rarity>& secondRarity,
      const std::optional<std::vector<std::u16string>>& extraAbilityIds, bool autoLoadAbilities);
  // An enchantment with that rarity bonus. Enchantments are not built yet: none is made.
  [[nodiscard]] static Item* MakeEnchantmentWithBonus(int32_t /*rarityBonus*/) { return nullptr; }
  [[nodiscard]] static Item* CloneItem(const Item& item, std::optional<std::u16string_view> overrideItemId);
  // A copy of the item carrying the tag (the name tag dialog's); null when no copy can be made.
  [[nodiscard]] static Item* ApplyNameTag(const Item& item, std::u16string_view newNameTag);
  // 2^(complexity + 1 for a non-Stone element); a negative complexity counts as 0.
  [[nodiscard]] static int32_t ComputeComplexityMultiplier(int32_t complexity, ItemData::Element element);

  // ---- The item record.
  [[nodiscard]] static std::u16string ItemToString(const Item& item);
  // Null when the id is unknown or the record cannot be read (both logged).
  [[nodiscard]] static Item* ItemFromString(std::u16string_view text);

  // ---- Display levels and stars.
  [[nodiscard]] static float GetLevelDisplayValueForItem(const Item& item, bool subtractComplexity);
  [[nodiscard]] static int32_t GetLevelDisplayIntegerForItem(const Item& item);
  static void SetItemLevelByDisplayLevel(Item& item, int32_t displayLevel);
  [[nodiscard]] static int32_t CalculateItemLevelFromDisplayLevel(int32_t displayLevel);
  [[nodiscard]] static std::u16string GetLevelDisplayStringForItem(const Item& item);
  [[nodiscard]] static std::u16string GetStarRatingStringForDisplayLevel(int32_t displayLevel);
  [[nodiscard]] static std::u16string GetStarRatingStringForItem(const Item& item);

  // ---- Abilities.
  [[nodiscard]] static const ItemData::Ability* GetAbilityById(std::u16string_view abilityId);
  [[nodiscard]] static std::u16string GenerateCombinedKey(std::u16string_view idA, std::u16string_view idB);

  // ---- Splitting at the fissure stone.
  [[nodiscard]] static bool CanSplitApart(const Item& item);

  // ---- Skins and gems on items.
  static void UpdateCosmeticReference(const Item& item);
  static void ClearCosmetic(Item& item);
  static void AssignCopiedGems(Item* item, const std::optional<ItemData::Gems>& gems);
  static void ReturnGemsToInventory(const ItemData::Gems& gems);
  static void ReturnGemToInventory(const std::optional<ItemData::Gemstone>& gemstone);

 private:
  void ReportLoad(const std::string& path, bool succeeded);
  void AddAbilityIdFromGroup(Item& item, const std::vector<std::u16string>& group,
                             engine::IRandom& generator);
  [[nodiscard]] engine::Transform* PrototypeRoot();

  std::map<std::u16string, engine::Handle<Item>, std::less<>> itemPrefabsDict_;
  std::map<std::u16string, ItemData::Ability, std::less<>> abilitiesDict_;
  std::map<std::string, int32_t, std::less<>> failedAttempts_;
  std::unique_ptr<PrefabLoader> loader_ = std::make_unique<PrefabLoader>();
  engine::Handle<engine::GameObject> prototypeRoot_;
};

}  // namespace glyphrun
