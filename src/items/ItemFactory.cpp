// The factory's text assets, the per-frame prototype loading with its bounded retries, and
// making, cloning and reading items from their prototypes.
#include "items/ItemFactory.h"

#include <algorithm>
#include <exception>
#include <string>

#include "actors/ItemAbilityPatch.h"
#include "engine/Assets.h"
#include "engine/GameObject.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/ActionMessageLine.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/LoadingAccountant.h"
#include "items/Inventory.h"
#include "items/TreasureItem.h"
#include "items/cosmetics/CosmeticController.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

namespace {

std::u16string U16(std::string_view utf8) {
  return engine::Utf8ToUtf16(utf8);
}

// A missing array reads as an empty one, so an asset may leave out a whole section without
// stopping the read.
std::vector<std::u16string> ArrayOrEmpty(std::u16string_view sjson, std::u16string_view key) {
  auto values = SlimJson::ParseArray(sjson, key);
  return values ? std::move(*values) : std::vector<std::u16string>{};
}

std::u16string LowerAscii(std::u16string text) {
  for (char16_t& c : text) {
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
  }
  return text;
}

// An absent list matches nothing, so an ability that names no elements or no item tags is never
// picked by AddAbilityIdFromGroup.
bool Contains(const ItemData::Ability::Strings& list, std::u16string_view value) {
  return list && std::find(list->begin(), list->end(), value) != list->end();
}

// Raw levels wrap as 32-bit values do rather than overflow.
int32_t WrappingMultiply(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace

// ---- Loader.

const engine::Template* ItemFactory::PrefabLoader::TryLoadNow(const std::string& path) {
  // Only what is there: a missing prototype goes the slow way, which reports it once.
  return engine::Assets::Exists(path) ? engine::Templates::Load(path) : nullptr;
}

void ItemFactory::PrefabLoader::LoadLater(const std::string& path,
                                          std::function<void(const engine::Template*)> done,
                                          const engine::Object* owner) {
  engine::Templates::LoadAsync(path, std::move(done), owner);
}

// ---- Life cycle and text assets.

void ItemFactory::ReadFields(const engine::TemplateFields& fields) {
  listOfItems = engine::Utf16ToUtf8(fields.String("listOfItems", U16(listOfItems)));
  itemAbilities = engine::Utf16ToUtf8(fields.String("itemAbilities", U16(itemAbilities)));
  maxLevelDistanceToCombine = fields.Float("maxLevelDistanceToCombine", maxLevelDistanceToCombine);
}

// The asset paths must be in their fields by now, since they are read only here. An empty path
// skips its asset silently, while an unreadable one is logged and the other asset is still read.
void ItemFactory::Awake() {
  auto readAsset = [](const std::string& path, auto&& reader) {
    if (path.empty()) return;
    const auto text = engine::Assets::LoadText(path);
    if (!text) {
      Utils::LogError("Item factory: could not read " + path);
      return;
    }
    reader(engine::Utf8ToUtf16(*text));
  };
  readAsset(listOfItems, [this](const std::u16string& text) { ReadItemList(text); });
  readAsset(itemAbilities, [this](const std::u16string& text) { ReadAbilities(text); });
}

void ItemFactory::Update() {
  LoadNextPrefab();
}

// One try block covers all three sections, so a record that throws ends the read there: what was
// stored before it stays, and the remaining records and sections are skipped.
void ItemFactory::ReadItemList(std::u16string_view text) {
  try {
    for (const std::u16string& path : ArrayOrEmpty(text, u"filePaths")) {
      itemPrefabPaths.push_back(engine::Utf16ToUtf8(path));
    }
    for (const std::u16string& record : ArrayOrEmpty(text, u"combinations")) {
      ItemCombination combination = ItemCombination::FromString(record);
      const std::u16string key = GenerateCombinedKey(combination.itemA, combination.itemB);
      // The first recipe for a pair wins in the dictionary, while allCombinations also receives
      // the duplicates.
      if (combinationsDict.contains(key)) {
        Utils::LogError(u"Duplicate item combination key '" + key + u"'. Already in dictionary.");
      } else {
        combinationsDict.emplace(key, combination);
      }
      // The move comes last because the dictionary entry above is copied from the same object.
      allCombinations.push_back(std::move(combination));
    }
    for (const std::u16string& record : ArrayOrEmpty(text, u"craft_book")) {
      craftBookPages.push_back(CraftPage::FromString(record));
    }
  } catch (const std::exception& e) {
    Utils::LogError(std::string("Item list could not be read in full: ") + e.what());
  }
}

void ItemFactory::ReadAbilities(std::u16string_view text) {
  try {
    for (const std::u16string& record : ArrayOrEmpty(text, u"abilities")) {
      ItemData::Ability ability = ItemData::Ability::FromString(record);
      if (abilitiesDict_.contains(ability.id)) {
        Utils::LogError(u"Duplicate item ability entry '" + ability.id + u"'. Already in dictionary.");
      } else {
        abilitiesDict_.emplace(ability.id, ability);
      }
      allAbilities.push_back(std::move(ability));
    }
    // The groups are read after the definitions in the same try block, so an ability record that
    // throws leaves all three unfilled.
    baseStats1 = ArrayOrEmpty(text, u"base_stats_1");
    baseStats2 = ArrayOrEmpty(text, u"base_stats_2");
    passiveAbilities = ArrayOrEmpty(text, u"passive");
  } catch (const std::exception& e) {
    Utils::LogError(std::string("Item abilities could not be read in full: ") + e.what());
  }
}

// ---- Prototype loading.

void ItemFactory::LoadNextPrefab() {
  // The limit counts loads still waiting for their callback. While it is reached the queue is left
  // alone, and a later frame tries again.
  if (itemPrefabPaths.empty() || pendingLoads >= MAX_PENDING_LOADS) return;
  const std::string path = itemPrefabPaths.front();
  itemPrefabPaths.pop_front();
  // Counted before either way of loading, because ReportLoad takes one off on both. Since the path
  // has just left the queue, this count is also what keeps HasLoadedAllPrefabs false until the
  // load ends.
  ++pendingLoads;
  if (const engine::Template* prototype = loader_->TryLoadNow(path)) {
    AddPrefab(*prototype, path);
    ReportLoad(path, true);
    return;
  }
  // Only loads that go the slow way are tracked. The callback marks the tracker complete on
  // failure as well, and a retry that goes this way adds the path again.
  LoadingAccountant* tracker = &LoadingAccountant::Add(path);
  loader_->LoadLater(
      path,
      [this, path, tracker](const engine::Template* prototype) {
        tracker->MarkComplete();
        // Registered before ReportLoad lowers the count, so that once HasLoadedAllPrefabs turns
        // true the last prototype can already be found.
        if (prototype) AddPrefab(*prototype, path);
        ReportLoad(path, prototype != nullptr);
      },
      this);
}

// Must be called exactly once for each load that LoadNextPrefab starts. Success means only that
// the template arrived: one that turns out not to be an item is logged by AddPrefab and not
// retried.
void ItemFactory::ReportLoad(const std::string& path, bool succeeded) {
  --pendingLoads;
  if (succeeded) return;
  // A new path starts at 0, so the first failure counts as 1. Failures 1 to 4 queue the path again
  // and the fifth gives it up.
  const int32_t attempts = ++failedAttempts_[path];
  if (attempts >= MAX_LOAD_ATTEMPTS) {
    Utils::LogError("Gave up loading item prototype " + path + " after " + std::to_string(attempts) +
                    " attempts.");
    return;
  }
  // Goes to the back of the queue, so the other waiting prototypes get their turn before the
  // retry.
  itemPrefabPaths.push_back(path);
  ActionMessageLine::SetMessage(u"Couldn't load " + U16(path) + u", trying again.",
                                     ColorConstants::white, 7.0f);
}

// Creates the shared parent of the prototypes on first use and returns the same one afterwards.
engine::Transform* ItemFactory::PrototypeRoot() {
  if (!prototypeRoot_) {
    engine::GameObject* root = engine::World::Get().CreateGameObject("ItemPrototypes");
    // Switched off before any prototype is placed under it, so that none is ever active, not even
    // briefly while being built.
    root->SetActive(false);
    root->transform().SetParent(&transform(), false);
    prototypeRoot_ = engine::Handle<engine::GameObject>(root);
  }
  return &prototypeRoot_->transform();
}

void ItemFactory::AddPrefab(const engine::Template& prototype, std::string_view path) {
  engine::GameObject* object = engine::Templates::Instantiate(prototype, PrototypeRoot());
  if (object) AddPrefab(object, path);
}

void ItemFactory::AddPrefab(engine::GameObject* object, std::string_view path) {
  Item* item = object ? object->GetComponent<Item>() : nullptr;
  if (!item) {
    Utils::LogError("Loaded " + std::string(path) + " but it is not an item.");
    // The object was already built under the prototype root and would stay there unused.
    if (object) engine::World::Get().Destroy(object);
    return;
  }
  AddPrefab(item, path);
}

void ItemFactory::AddPrefab(Item* item, std::string_view /*path*/) {
  if (!item) return;
  if (auto it = itemPrefabsDict_.find(item->id); it != itemPrefabsDict_.end()) {
    Utils::LogError(u"Duplicate item with id " + item->id + u". Replacing.");
    // The newest prototype wins, unlike recipes and abilities, where the first one does. The
    // return below also keeps the id from being entered in uniqueIds a second time.
    it->second = engine::Handle<Item>(item);
    return;
  }
  itemPrefabsDict_.emplace(item->id, engine::Handle<Item>(item));
  if (item->isLost && item->appearInDrops) uniqueIds.push_back(item->id);
}

// Returns the shared prototype itself, which is for reading only. Use MakeItem to get an object
// that may be changed. An id whose handle is empty counts as not found.
const Item* ItemFactory::GetPrefabForId(std::u16string_view itemId) {
  const ItemFactory* factory = instance();
  if (factory) {
    if (auto it = factory->itemPrefabsDict_.find(itemId);
        it != factory->itemPrefabsDict_.end() && it->second) {
      return it->second.get();
    }
  }
  Utils::LogError(u"Could not find item prefab with id " + std::u16string(itemId));
  return nullptr;
}

// Also false for an item whose prototype is still queued or loading, so the answer is final only
// after HasLoadedAllPrefabs.
bool ItemFactory::HasPrefab(std::u16string_view itemId) {
  const ItemFactory* factory = instance();
  if (!factory) return false;
  const auto it = factory->itemPrefabsDict_.find(itemId);
  return it != factory->itemPrefabsDict_.end() && it->second;
}

bool ItemFactory::IsTreasure(std::u16string_view itemId) {
  const ItemFactory* factory = instance();
  if (factory) {
    if (auto it = factory->itemPrefabsDict_.find(itemId);
        it != factory->itemPrefabsDict_.end() && it->second) {
      // The class of the prototype's component decides, not a field or a tag.
      return dynamic_cast<const TreasureItem*>(it->second.get()) != nullptr;
    }
  }
  Utils::LogError(u"IsTreasure() Could not find item prefab with id " + std::u16string(itemId));
  return false;
}

// ---- Making items.

Item* ItemFactory::MakeItem(std::u16string_view itemId) {
  ItemFactory* factory = instance();
  const Item* prototype = GetPrefabForId(itemId);
  if (!factory || !prototype) return nullptr;
  // The new item is built from the template the prototype came from, not from the prototype
  // object, so changes made to the prototype at run time don't carry over.
  const engine::Template* source = prototype->gameObject().sourceTemplate;
  if (!source) {
    Utils::LogError(u"Item prefab " + std::u16string(itemId) + u" has no template to copy.");
    return nullptr;
  }
  engine::GameObject* object = engine::Templates::Instantiate(*source, &factory->transform());
  Item* item = object ? object->GetComponent<Item>() : nullptr;
  // Without an Item component the caller would get null and have no way to remove the object, so
  // it is destroyed here.
  if (!item && object) engine::World::Get().Destroy(object);
  return item;
}

Item* ItemFactory::MakeItemWithLevel(std::u16string_view itemId, int32_t level,
                                     const std::optional<ItemData::Rarity>& rarity,
                                     const std::optional<ItemData::Rarity>& secondRarity) {
  Item* item = MakeItem(itemId);
  if (!item) return nullptr;
  // The level passed in is before the multiplier, the stored one after it. Level 3 on a Stone item
  // of complexity 2 is stored as 3 * 4 = 12, and with any other element as 3 * 8 = 24.
  item->level = WrappingMultiply(level, ComputeComplexityMultiplier(item->complexity, item->element));
  // Common counts as no enchantment, so it is treated like an absent rarity and never set.
  if (rarity && rarity->type != ItemData::Rarity::Type::Common) item->SetRarity(rarity);
  if (secondRarity && secondRarity->type != ItemData::Rarity::Type::Common)
    item->SetSecondRarity(secondRarity);
  return item;
}

Item* ItemFactory::MakeItemWithLevelAndAbilities(
    std::u16string_view itemId, int32_t level, ItemData::Element element, int32_t rngSeed,
    const std::optional<ItemData::Rarity>& rarity, const std::optional<ItemData::Rarity>& secondRarity,
    const std::optional<std::vector<std::u16string>>& extraAbilityIds, bool autoLoadAbilities) {
  Item* item = MakeItemWithLevel(itemId, level, rarity, secondRarity);
  if (!item) return nullptr;
  // Only socketed items can take an element; the others fall back to Stone. This has to come
  // before the level and the abilities, which both depend on the element.
  if (element != ItemData::Element::Stone && !item->isSocketed) element = ItemData::Element::Stone;
  item->element = element;
  // Computed afresh because MakeItemWithLevel used the element from the template. It starts from
  // the level argument, not item->level, which already includes a multiplier.
  item->level = WrappingMultiply(level, ComputeComplexityMultiplier(item->complexity, element));
  item->rngSeed = rngSeed;
  if (extraAbilityIds) {
    // A list from the caller replaces random generation altogether, even when it is empty.
    item->extraAbilityIds = *extraAbilityIds;
  } else if (element != ItemData::Element::Stone && item->procGenAbilities) {
    item->extraAbilityIds.emplace();
    engine::SubtractiveRandom generator(rngSeed >= 0 ? rngSeed : engine::EngineRandom::Shared().Next());
    ItemFactory* factory = instance();
    // The parity of the seed picks the kind of item: seed 7 gives one base stat from the first
    // group plus a passive, seed 8 a single ability from the second group. Both draws for an odd
    // seed share one generator, so their order affects the result.
    switch (rngSeed % 2) {
      case 1:
        factory->AddAbilityIdFromGroup(*item, factory->baseStats1, generator);
        factory->AddAbilityIdFromGroup(*item, factory->passiveAbilities, generator);
        break;
      case 0:
        factory->AddAbilityIdFromGroup(*item, factory->baseStats2, generator);
        break;
      default:
        break;
    }
  }
  // Comes last, once the element, level and extra ability ids are in place. A caller that passes
  // false has to load the abilities itself.
  if (autoLoadAbilities) item->LoadAbilities();
  return item;
}

// Adds one random id from the group to the item. A candidate must list the item's element and at
// least one of its tags. With no candidate the item stays unchanged and nothing is drawn, so the
// next call gets the number this one would have used.
void ItemFactory::AddAbilityIdFromGroup(Item& item, const std::vector<std::u16string>& group,
                                        engine::IRandom& generator) {
  // The element names are compared in lower case, so the ability definitions have to list them
  // that way.
  const std::u16string elementName = LowerAscii(EnumToName(item.element));
  std::vector<std::u16string> candidates;
  for (const std::u16string& abilityId : group) {
    const ItemData::Ability* ability = GetAbilityById(abilityId);
    if (!ability || !Contains(ability->elements, elementName)) continue;
    const bool tagMatches =
        std::any_of(item.tags.begin(), item.tags.end(),
                    [ability](const std::u16string& tag) { return Contains(ability->items, tag); });
    if (tagMatches) candidates.push_back(abilityId);
  }
  if (candidates.empty()) {
    Utils::LogError(u"Couldn't find a valid ability for item " + item.id);
    return;
  }
  // Created only if absent, so that a second call adds to the first one's choice.
  if (!item.extraAbilityIds) item.extraAbilityIds.emplace();
  // The upper bound is exclusive: with three candidates the index is 0, 1 or 2.
  item.extraAbilityIds->push_back(
      candidates[static_cast<size_t>(generator.Next(0, static_cast<int>(candidates.size())))]);
}

// Copies the item's own state onto a new object, which with an override id is built from another
// prototype. The stack count is not copied, and LoadAbilities is not called here.
Item* ItemFactory::CloneItem(const Item& item, std::optional<std::u16string_view> overrideItemId) {
  const std::u16string_view cloneId = overrideItemId.value_or(std::u16string_view(item.id));
  std::optional<ItemData::Rarity> first;
  std::optional<ItemData::Rarity> second;
  if (item.rarity()) first = item.rarity()->Clone();
  if (item.secondRarity()) second = item.secondRarity()->Clone();
  Item* clone = MakeItemWithLevel(cloneId, item.level, first, second);
  if (!clone) return nullptr;
  // MakeItemWithLevel has multiplied a level that already included the multiplier: 12 at
  // complexity 2 on Stone became 48. This line puts back the exact value.
  clone->level = item.level;
  clone->element = item.element;
  clone->rngSeed = item.rngSeed;
  clone->extraAbilityIds = item.extraAbilityIds;
  clone->isShiny = item.isShiny;
  clone->nameTag = item.nameTag;
  clone->signature = item.signature;
  clone->cosmeticId = item.cosmeticId;
  clone->cosmetic = item.cosmetic;
  // Done only for a lost source, so otherwise the clone keeps what its template says, which
  // matters with an override id.
  if (item.isLost) {
    clone->isLost = true;
    clone->lostCount = item.lostCount;
    clone->lostBoostsUsed = item.lostBoostsUsed;
  }
  clone->hasEverShownHiddenMaxLevelAbility = item.hasEverShownHiddenMaxLevelAbility;
  AssignCopiedGems(clone, item.gems);
  return clone;
}

int32_t ItemFactory::ComputeComplexityMultiplier(int32_t complexity, ItemData::Element element) {
  // The clamp keeps the exponent at 30 or below even with the element's extra 1. 2^30 still fits a
  // signed 32-bit value, and 2^31 would not. Complexity 2 gives 4 for Stone and 8 for any other
  // element.
  const int32_t exponent = std::clamp(complexity, 0, 29) + (element != ItemData::Element::Stone ? 1 : 0);
  return int32_t{1} << exponent;
}

// ---- The item record.

std::u16string ItemFactory::ItemToString(const Item& item) {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(item.id));
  // A count of 1 is left out to keep records short. ItemFromString uses 1 when the key is missing,
  // so the two defaults must stay the same.
  if (item.count != 1) SlimJson::AddProperty(u"co", item.count);
  SlimJson::AddProperty(u"da", std::u16string_view(item.SerializeData(true)));
  return SlimJson::EndSerialization();
}

Item* ItemFactory::ItemFromString(std::u16string_view text) {
  // Declared outside the try block so that the handler can destroy a half-read item.
  Item* item = nullptr;
  try {
    item = MakeItem(SlimJson::Parse(text, u"id", u""));
    if (!item) return nullptr;
    if (const auto data = SlimJson::Parse(text, u"da")) item->ParseData(*data);
    // The order matters: patches work on the parsed data, and the abilities are loaded only from
    // the patched result.
    ItemAbilityPatch::ApplyPatches(*item);
    item->LoadAbilities();
    item->count = SlimJson::ParseInt(text, u"co", 1);
    return item;
  } catch (const std::exception& e) {
    // A record that names a known item but holds a broken value gives no item either.
    Utils::LogError(u"Item record could not be read (" + U16(e.what()) + u"): " + std::u16string(text));
    if (item) engine::World::Get().Destroy(&item->gameObject());
    return nullptr;
  }
}

// ---- Abilities.

const ItemData::Ability* ItemFactory::GetAbilityById(std::u16string_view abilityId) {
  // Looks for the exact id first. If that fails and the id has the form "parent+sub", a combined
  // ability is built from the two definitions and kept in the dictionary, so the next look-up
  // finds it directly.
  ItemFactory* factory = instance();
  if (factory) {
    auto& dict = factory->abilitiesDict_;
    if (auto it = dict.find(abilityId); it != dict.end()) return &it->second;
    if (const size_t plus = abilityId.find(u'+'); plus != std::u16string_view::npos) {
      const std::u16string_view parentId = abilityId.substr(0, plus);
      std::u16string_view subId = abilityId.substr(plus + 1);
      // Anything after a second plus is ignored when looking up the parts: "a+b+c" combines a and
      // b, but is stored under the full id.
      subId = subId.substr(0, subId.find(u'+'));
      const auto parent = dict.find(parentId);
      const auto sub = dict.find(subId);
      if (parent == dict.end()) Utils::LogError(u"Could not find parent ability " + std::u16string(parentId));
      if (sub == dict.end()) Utils::LogError(u"Could not find sub-ability " + std::u16string(subId));
      if (parent != dict.end() && sub != dict.end()) {
        // Works on clones, so the shared parent and sub-ability definitions stay unchanged.
        ItemData::Ability combined = parent->second.Clone();
        combined.id = std::u16string(abilityId);
        combined.subAbility = std::make_shared<ItemData::Ability>(sub->second.Clone());
        // Map entries don't move when others are added, so pointers handed out earlier stay valid.
        return &dict.emplace(combined.id, std::move(combined)).first->second;
      }
    }
  }
  Utils::LogError(u"Could not find ability with id '" + std::u16string(abilityId) + u"'");
  return nullptr;
}

// The smaller id goes first, so a recipe is found whichever way round its items are given: ("ore",
// "ash") and ("ash", "ore") both become "ash_ore".
std::u16string ItemFactory::GenerateCombinedKey(std::u16string_view idA, std::u16string_view idB) {
  // Ordinal order: ids are lower-case words, so no locale changes it.
  return idA <= idB ? std::u16string(idA) + u"_" + std::u16string(idB)
                    : std::u16string(idB) + u"_" + std::u16string(idA);
}

// ---- Skins and gems.

void ItemFactory::UpdateCosmeticReference(const Item& item) {
  // Points the owned skin's entry at the group of the item that wears it. ClearCosmetic undoes the
  // link.
  if (!item.cosmeticId) return;
  CosmeticController* cosmetics = CosmeticController::instance();
  CosmeticController::ItemEntry* entry =
      cosmetics ? cosmetics->GetOwnedCosmeticItemEntry(*item.cosmeticId, item.id, item.element) : nullptr;
  if (!entry) {
    Utils::LogError(Format(u"Failed to get cosmetic entry ({0}) for item {1}+{2}", *item.cosmeticId, item.id,
                           EnumToName(item.element)));
    return;
  }
  entry->appliedGroupId = item.GetGroupId();
}

void ItemFactory::ClearCosmetic(Item& item) {
  if (!item.cosmeticId) return;
  if (CosmeticController* cosmetics = CosmeticController::instance()) {
    // The entry is released before the item's fields are reset, because the look-up needs the
    // cosmetic id. The item loses its skin even if no controller or entry is found.
    if (auto* entry = cosmetics->GetOwnedCosmeticItemEntry(*item.cosmeticId, item.id, item.element))
      entry->appliedGroupId.reset();
  }
  item.cosmeticId.reset();
  item.cosmetic.reset();
}

void ItemFactory::AssignCopiedGems(Item* item, const std::optional<ItemData::Gems>& gems) {
  if (!item) return;
  // The whole optional is assigned, so a source without gems also clears those of the target.
  item->gems = gems;
}

// Makes new gem items but leaves the slots as they are. The caller has to clear them, or a second
// call would return the same gems again.
void ItemFactory::ReturnGemsToInventory(const ItemData::Gems& gems) {
  for (const auto& slot : gems.slots) ReturnGemToInventory(slot);
}

void ItemFactory::ReturnGemToInventory(const std::optional<ItemData::Gemstone>& gemstone) {
  if (!gemstone) return;
  Item* gem = MakeItem(gemstone->id);
  if (!gem) return;
  gem->signature = gemstone->sig.value_or(u"");
  // Set directly because the gemstone holds a stored level, and MakeItem applies no multiplier.
  gem->level = gemstone->level;
  if (Inventory* inventory = Inventory::instance()) {
    inventory->GainItem(gem, 1, true);
  } else {
    // With no inventory to take the gem, the new object would otherwise stay under the factory
    // without an owner.
    engine::World::Get().Destroy(&gem->gameObject());
  }
}

}  // namespace glyphrun
