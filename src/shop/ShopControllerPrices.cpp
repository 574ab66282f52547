// Prices, the currency test, cost texts and labels, and the "shop_states" section.
#include <stdexcept>

#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "items/Inventory.h"
#include "items/InventoryResources.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/grid/AsciiString.h"
#include "shop/LimitedTimeBundlesController.h"
#include "shop/ShopController.h"
#include "shop/ShopCurrencies.h"

namespace glyphrun {

namespace {

// Prices shop entries, tests them against what the player holds, turns amounts into coloured label
// text, and writes and reads the shops' progress. The label methods build on each other: a price
// is computed from the entry, formatted into text plus glyph colours, then applied to the label,
// and the amounts are returned to the caller. Price sums wrap at 32 bits through unsigned
// arithmetic, since signed overflow is undefined in C++. The progress half works on the static
// fields of ShopController, where the list of state ids and the map of states have to stay in
// step.
int32_t Wrap(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Going through unsigned makes an overflowing sum wrap: 2147483647 + 1 gives -2147483648.
int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t Mul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// The text, and its colours from the first cell (or none).
void Apply(AsciiString& label, const ShopController::Cost& cost) {
  label.SetValue(cost.first);
  if (cost.second) {
    label.SetColorMask(cost.second, 0);
  } else {
    label.ClearColorMask();
  }
}

// Null both when there is no inventory and when no item has the id, so callers need a single test
// before they try the name as a resource.
const Item* HeldItem(std::u16string_view id) {
  const Inventory* inventory = Inventory::singleton();
  return inventory ? inventory->GetFirstItemWithId(id) : nullptr;
}

std::shared_ptr<const ShopController::ColorList> Colors(size_t n, const engine::Color& c) {
  return std::make_shared<const ShopController::ColorList>(n, c);
}

}  // namespace

// A name that is no resource is an ordinary case here, so the parser's invalid_argument becomes an
// empty result. Any other exception still reaches the caller.
std::optional<Data::Resource> ShopCurrencies::ResourceNamed(std::u16string_view name) {
  try {
    return InventoryResources::ParseResource(name);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
}

int32_t ShopController::ComputeCost(const ShopData::Entry& entry) {
  // A special offer has one fixed price, so base cost and purchase count play no part in it.
  if (const auto* offer = dynamic_cast<const ShopData::SpecialOffer*>(&entry)) return offer->saleCost;
  // The price climbs with each copy bought: base 100, step 20 and 3 already purchased give 160.
  return Add(entry.baseCost, Mul(entry.costPerBuy, entry.amountPurchased));
}

int32_t ShopController::ComputeCostAllRemainingCopies(const ShopData::Entry& entry) {
  int32_t c = ComputeCost(entry);
  if (dynamic_cast<const ShopData::SpecialOffer*>(&entry)) return c;
  int32_t total = c;
  // The next copy is already in the total, so the loop starts one past it. With base 100, step 20,
  // 4 copies and 1 purchased, the three left cost 120 + 140 + 160 = 420. The 64-bit counter keeps
  // the + 1 from overflowing.
  for (int64_t k = static_cast<int64_t>(entry.amountPurchased) + 1; k < entry.copies; ++k) {
    c = Add(c, entry.costPerBuy);
    total = Add(total, c);
  }
  return total;
}

// A held item is looked up before a resource name, so an item whose id equals a resource name
// wins. HasEnoughMoney uses the same order; change both together or the shown amount and the test
// will disagree.
int64_t ShopController::GetAvailableMoney(const std::optional<std::u16string>& resource) {
  if (!resource) return InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi);
  if (const Item* held = HeldItem(*resource)) return held->count;
  if (const auto r = ShopCurrencies::ResourceNamed(*resource)) return InventoryResources::singleton().GetResourceOfType(*r);
  return 0;
}

bool ShopController::HasEnoughMoney(const ShopData::Entry& entry, bool allRemainingCopies) {
  const int32_t price = allRemainingCopies ? ComputeCostAllRemainingCopies(entry) : ComputeCost(entry);
  const auto& res = entry.resourceCostOverride;
  if (!res) return InventoryResources::singleton().GetResourceOfType(Data::Resource::Xi) >= price;
  if (const Item* held = HeldItem(*res)) return held->count >= price;
  if (const auto r = ShopCurrencies::ResourceNamed(*res)) return InventoryResources::singleton().GetResourceOfType(*r) >= price;
  // A currency that is neither a held item nor a resource counts as zero, so a price of zero or
  // less can still be paid.
  return price <= 0;
}

std::pair<int32_t, int32_t> ShopController::ComputeSupplementaryCrystalCost(const ShopData::Entry& entry) {
  const Item* held = entry.resourceCostOverride ? HeldItem(*entry.resourceCostOverride) : nullptr;
  const int64_t h = held ? held->count : 0;
  const int64_t p = ComputeCost(entry);
  // When the held amount covers the price, the full price is returned with no crystals. This also
  // catches prices of zero or less.
  if (p - h < 1) return {static_cast<int32_t>(p), 0};
  // Adding 39 before dividing rounds up, so a started block of 40 costs a whole crystal. Price 100
  // with 15 held leaves 85 missing: (85 + 39) / 40 = 3, and the result is {15, 3}.
  return {Wrap(h), Wrap((p - h + 39) / 40)};
}

// Each colour list has one colour per currency glyph and none for the space or the digits. The ids
// are compared exactly, letter case included, and an unknown currency gets the same plain "@" form
// as no currency.
ShopController::Cost ShopController::FormatCost(int32_t costValue, const std::optional<std::u16string>& res) {
  const std::u16string number = Utils::FormatNumber(costValue);
  if (!res) return {u"@" + number, nullptr};
  const std::u16string& r = *res;
  using C = ColorConstants;
  if (r == u"ki_crystal") return {u"\u2666 " + number, Colors(1, engine::Color{1, 0, 1, 1})};
  if (r == u"crystal_powder") return {u"\u2026:\u2026" + number, Colors(3, C::magenta)};
  if (r == u"candy") return {u">o< " + number, Colors(3, C::orange)};
  if (r == u"mug") return {u"\u03c3\u2588 " + number, Colors(2, C::grey)};
  if (r == u"balloon") return {u"c< " + number, Colors(2, C::partyPink)};
  if (r == u"warm_stone") return {u"\u263c " + number, Colors(1, C::rarityRare)};
  if (r == u"Coin") return {u"\u00ba" + number, Colors(1, C::white)};
  return {u"@" + number, nullptr};
}

ShopController::Cost ShopController::AppendFormattedCost(const std::u16string& prevCostStr,
                                                         const std::shared_ptr<const ColorList>& colorMask,
                                                         int32_t costValue, const std::optional<std::u16string>& res) {
  static constexpr std::u16string_view SEPARATOR = u" + ";
  auto [text, colors] = FormatCost(costValue, res);
  const std::u16string joined = prevCostStr + std::u16string(SEPARATOR) + text;
  // Text added at the end moves no earlier cell, so without new colours the old mask still fits
  // and is handed back as it is.
  if (!colors) return {joined, colorMask};
  auto mask = std::make_shared<ColorList>();
  // The mask runs from the first cell without gaps, so everything before the new glyphs needs a
  // colour. A previous text of 4 characters with one colour gives a lead of 7: that colour, six
  // whites, then the new glyph colours.
  const size_t lead = prevCostStr.size() + SEPARATOR.size();
  for (size_t i = 0; i < lead; ++i) {
    mask->push_back(colorMask && i < colorMask->size() ? (*colorMask)[i] : ColorConstants::white);
  }
  mask->insert(mask->end(), colors->begin(), colors->end());
  return {joined, mask};
}

int32_t ShopController::SetCostLabel(AsciiString& label, int32_t cost, const std::optional<std::u16string>& resource) {
  Apply(label, FormatCost(cost, resource));
  return cost;
}

int32_t ShopController::SetCostLabel(AsciiString& label, const ShopData::Entry& entry, bool allRemainingCopies) {
  const int32_t cost = allRemainingCopies ? ComputeCostAllRemainingCopies(entry) : ComputeCost(entry);
  return SetCostLabel(label, cost, entry.resourceCostOverride);
}

std::pair<int32_t, int32_t> ShopController::SetCostLabelCrystalSupplementResources(AsciiString& label,
                                                                                   const ShopData::Entry& entry,
                                                                                   bool /*allRemainingCopies*/) {
  const auto split = ComputeSupplementaryCrystalCost(entry);
  Cost cost = FormatCost(split.first, entry.resourceCostOverride);
  // The crystal part is added only when something is missing, so a price that is covered shows a
  // single amount. Price 100 in warm_stone with 15 held shows 15 of it, " + ", then 3 crystals.
  if (split.second >= 1) cost = AppendFormattedCost(cost.first, cost.second, split.second, std::u16string(u"ki_crystal"));
  Apply(label, cost);
  return split;
}

// ---------------------------------------------------------------- the section

std::u16string ShopController::SerializeShopStates() {
  std::vector<std::pair<std::u16string, std::u16string>> states;
  // States, items and bundles are all turned into text before the outer record begins, because a
  // state's ToString runs the same static writer.
  for (const std::u16string& id : shopStateIds_) {
    const auto it = shopStatesDict_.find(id);
    // The id list drives the output, so an id without a state still gets a record, an empty one.
    states.emplace_back(id, it != shopStatesDict_.end() && it->second ? it->second->ToString() : u"{}");
  }
  std::vector<std::u16string> items;
  for (const engine::Handle<Item>& item : itemsToGrant) {
    if (item) items.push_back(ItemFactory::ItemToString(*item));
  }
  const std::optional<std::u16string> bundles = LimitedTimeBundlesController::singleton().Serialize();
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"ids", shopStateIds_);
  for (const auto& [id, text] : states) SlimJson::AddProperty(id, text);
  if (!treasuresToOpen.empty()) SlimJson::AddProperty(u"treasuresToOpen", treasuresToOpen);
  if (!items.empty()) SlimJson::AddProperty(u"itemsToGrant", items);
  SlimJson::AddProperty(u"hasSeenShopkeeper", hasSeenShopkeeper);
  SlimJson::AddProperty(u"totalPurchases", totalPurchases);
  if (bundles) SlimJson::AddProperty(u"bundles", *bundles);
  return SlimJson::EndSerialization();
}

void ShopController::ParseShopStates(const std::optional<std::u16string>& sjson) {
  // Clearing comes first, so absent or empty text leaves fresh progress and nothing of an earlier
  // load survives.
  ClearProgress();
  if (!sjson || sjson->empty()) return;
  const std::u16string& s = *sjson;
  for (const std::u16string& id : SlimJson::ParseArray(s, u"ids").value_or(std::vector<std::u16string>{})) {
    // Only the first state of a repeated id is kept; a second push would put the id in the list
    // twice.
    if (shopStatesDict_.contains(id)) {
      Utils::LogError(u"Duplicate shop state key " + id + u" parsing will skip.");
      continue;
    }
    const auto record = SlimJson::Parse(s, id);
    if (!record) continue;
    try {
      shopStatesDict_[id] = ShopData::ShopState::FromString(*record);
      // The id is listed only after its state has been read, so a record that fails leaves neither
      // an id nor a map entry.
      shopStateIds_.push_back(id);
    } catch (const FormatError& e) {
      // A broken day's stock is made anew at the next request.
      shopStatesDict_.erase(id);
      Utils::LogError(u"Shop state " + id + u" does not read: " + engine::Utf8ToUtf16(e.what()));
    }
  }
  treasuresToOpen = SlimJson::ParseArray(s, u"treasuresToOpen").value_or(std::vector<std::u16string>{});
  for (const std::u16string& text : SlimJson::ParseArray(s, u"itemsToGrant").value_or(std::vector<std::u16string>{})) {
    if (Item* item = ItemFactory::ItemFromString(text)) itemsToGrant.emplace_back(item);
  }
  try {
    hasSeenShopkeeper = SlimJson::ParseBool(s, u"hasSeenShopkeeper", false);
    totalPurchases = SlimJson::ParseInt(s, u"totalPurchases", 0);
    LimitedTimeBundlesController::singleton().Parse(SlimJson::Parse(s, u"bundles"));
  } catch (const FormatError& e) {
    // Values read before the failure stay, and those after it keep the defaults set by
    // ClearProgress. The bundles are cleared because their reading may have stopped halfway.
    LimitedTimeBundlesController::singleton().ClearProgress();
    Utils::LogError(u"The shops' progress does not read: " + engine::Utf8ToUtf16(e.what()));
  }
}

// Resets what the player has done, not the shop definitions, which stay loaded.
void ShopController::ClearProgress() {
  treasuresToOpen.clear();
  itemsToGrant.clear();
  shopStatesDict_.clear();
  shopStateIds_.clear();
  hasSeenShopkeeper = false;
  totalPurchases = 0;
  LimitedTimeBundlesController::singleton().ClearProgress();
}

}  // namespace glyphrun
