// Loading the shop files, making each shop's stock of the day and restocking it.
#include "shop/ShopController.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/PreferenceStore.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/Format.h"
#include "game/quests/QuestController.h"
#include "items/TreasureFactory.h"
#include "shop/LimitedTimeBundlesController.h"

namespace glyphrun {

namespace {

using Elements = std::vector<ItemData::Element>;

// Reads the shop files into shopDict_ and builds a stock for each shop when it is asked for,
// keeping it in shopStatesDict_ until it expires. GetShopState is the way in: it returns the
// current stock or has MakeShopState build the next one, which picks a layout by the number of
// earlier stocks and fills its slots with copies of the shop's entries. Random choices come from a
// date-based generator, so the order of the draws is part of the result. Bundles found while
// loading are handed to LimitedTimeBundlesController.
int32_t Draw(int32_t minInclusive, int32_t maxExclusive) {
  return ShopData::GetDateBasedRandomRange(minInclusive, maxExclusive, true);
}

}  // namespace

void ShopController::FireItemPurchased(Item* item) {
  OnItemPurchased.Raise(item);
}

void ShopController::ReadFields(const engine::TemplateFields& fields) {
  for (const std::u16string& path : fields.Array("shopFiles")) shopFiles.push_back(engine::Utf16ToUtf8(path));
  DEBUG_FORCE_RESTOCK = fields.Bool("DEBUG_FORCE_RESTOCK", DEBUG_FORCE_RESTOCK);
  DEBUG_FORCE_LAYOUT_NUMBER = fields.Int("DEBUG_FORCE_LAYOUT_NUMBER", DEBUG_FORCE_LAYOUT_NUMBER);
}

void ShopController::LoadShops() {
  if (loaded_) return;
  // Set before the files are read: a second call does nothing even if some failed, and GetShopById
  // stops reading single files by itself.
  loaded_ = true;
  for (const std::string& path : shopFiles) {
    if (path.empty()) continue;
    const auto text = engine::Assets::LoadText(path);
    if (!text) {
      Utils::LogError("Shop file " + path + " could not be read.");
      continue;
    }
    LoadShopFile(engine::Utf8ToUtf16(*text));
  }
}

void ShopController::AddShop(std::shared_ptr<ShopData> shop) {
  if (!shop) return;
  LimitedTimeBundlesController& bundles = LimitedTimeBundlesController::singleton();
  for (const EntryPtr& e : shop->entries) {
    if (auto bundle = std::dynamic_pointer_cast<ShopData::LimitedTimeBundle>(e)) {
      // The id has to be set before registering, because the bundle is filed under its own shopId.
      bundle->shopId = shop->id;
      bundles.RegisterShopBundle(bundle);
    }
  }
  // std::move is only a cast here; the key is read before the assignment takes the pointer.
  shopDict_[shop->id] = std::move(shop);
}

void ShopController::LoadShopFile(std::u16string_view shopJson) {
  try {
    auto shop = std::make_shared<ShopData>(ShopData::FromString(shopJson));
    // The file's own values of each bundle, which clearing the progress puts back.
    for (const std::u16string& text : SlimJson::ParseArray(shopJson, u"entries").value_or(std::vector<std::u16string>{})) {
      const std::u16string id = SlimJson::Parse(text, u"id").value_or(u"");
      for (const EntryPtr& e : shop->entries) {
        auto bundle = std::dynamic_pointer_cast<ShopData::LimitedTimeBundle>(e);
        // The registry shares this same object, so ClearProgress can later restore the shop's own
        // entry from the text.
        if (bundle && bundle->id == id) bundle->fileText = text;
      }
    }
    AddShop(std::move(shop));
  } catch (const FormatError& e) {
    Utils::LogError(u"A shop file does not read: " + engine::Utf8ToUtf16(e.what()));
  }
}

std::shared_ptr<ShopData> ShopController::GetShopById(std::u16string_view shopId) {
  auto found = shopDict_.find(shopId);
  // Without the start-up (tools, tests) the one file asked for is read.
  if (found == shopDict_.end() && !loaded_) {
    if (const auto text = engine::Assets::LoadText("Shops/" + engine::Utf16ToUtf8(shopId))) {
      LoadShopFile(engine::Utf8ToUtf16(*text));
      // Looked up again because the file may have failed to parse or may hold a shop with another
      // id.
      found = shopDict_.find(shopId);
    }
  }
  if (found == shopDict_.end() || !found->second) {
    Utils::LogWarning(u"Couldn't find shop with id " + std::u16string(shopId));
    return nullptr;
  }
  return found->second;
}

void ShopController::ClearShops() {
  shopDict_.clear();
  shopStatesDict_.clear();
  shopStateIds_.clear();
  // Lets LoadShops run again and, until it does, lets GetShopById read single files.
  loaded_ = false;
}

void ShopController::Update() {
  const int32_t state = static_cast<int32_t>(ActorRun::State());
  if (state > 38) return;
  nextUpdateRemaining_ -= Utils::deltaTime();
  if (nextUpdateRemaining_ > 0) return;
  // The expiry check runs about once a second, not each frame.
  nextUpdateRemaining_ = 1;
  const QuestController* quests = QuestController::singleton();
  for (size_t i = 0; i < shopStateIds_.size(); ++i) {
    const std::u16string id = shopStateIds_[i];
    const auto it = shopStatesDict_.find(id);
    if (it == shopStatesDict_.end() || !it->second || !it->second->HasExpired()) continue;
    // This only marks the shop; the new stock is made when GetShopState is next called. Without
    // the HasPlayed test the super bundle flag would be raised again on each check while the old
    // stock stays expired.
    if (quests && quests->HasPlayed(id)) MarkAsRestocked(id);
  }
}

ShopController::StatePtr ShopController::GetShopState(std::u16string_view shopId) {
  if (const auto it = shopStatesDict_.find(shopId); it != shopStatesDict_.end() && it->second) {
    // A forced restock makes a new stock on each call. Otherwise callers share the stored one
    // until it expires.
    if (!it->second->HasExpired() && !DEBUG_FORCE_RESTOCK) return it->second;
    MarkAsRestocked(shopId);
  }
  return MakeShopState(shopId);
}

void ShopController::MarkAsRestocked(std::u16string_view shopId) {
  if (QuestController* quests = QuestController::singleton()) {
    quests->MarkAsUnplayed(shopId);
    quests->MarkAsUnseen(shopId);
  }
  LimitedTimeBundlesController::singleton().canUnlockNextSuperBundle = true;
}

ShopController::StatePtr ShopController::MakeShopState(std::u16string_view shopId) {
  auto state = std::make_shared<ShopData::ShopState>();
  state->shopId = std::u16string(shopId);
  const engine::DateTime now = DateWrapper::Now();
  state->dateGenerated = now;
  if (const auto it = shopStatesDict_.find(shopId); it != shopStatesDict_.end() && it->second) {
    state->dateFirstOpened = it->second->dateFirstOpened;
    // Counts restocks, not calendar days: a shop left alone for three days still goes up by one.
    // The unsigned sum wraps at the limit, where a signed one would be undefined.
    state->totalDaysOpen = static_cast<int32_t>(static_cast<uint32_t>(it->second->totalDaysOpen) + 1u);
    // Stored before the layout is looked up, so a shop without data or layout keeps an empty stock
    // until it expires. Anyone holding the old pointer keeps the old stock.
    it->second = state;
  } else {
    state->dateFirstOpened = now;
    state->totalDaysOpen = 0;
    if (std::find(shopStateIds_.begin(), shopStateIds_.end(), shopId) == shopStateIds_.end())
      shopStateIds_.emplace_back(shopId);
    shopStatesDict_[std::u16string(shopId)] = state;
  }
  if (DEBUG_FORCE_RESTOCK) state->totalDaysOpen = DEBUG_FORCE_LAYOUT_NUMBER;

  const std::shared_ptr<ShopData> shop = GetShopById(shopId);
  const std::shared_ptr<ShopData::Layout> layout = shop ? GetLayoutForShop(*shop, *state) : nullptr;
  if (!shop || !layout) return state;

  std::vector<EntryPtr> chosen;
  const TreasureFactory* treasures = TreasureFactory::singleton();
  const Elements possible = treasures ? treasures->MakeListOfPossibleElements() : Elements{};
  // Set up once ahead of all the slots. Adding, removing or reordering a draw below would change
  // what the later slots get for the same date.
  ShopData::InitDateBasedRng();
  if (layout->entries) {
    for (const std::vector<std::u16string>& row : *layout->entries) {
      for (const std::u16string& id : row) {
        EntryPtr entry = GetEntryCopyById(*shop, id, chosen, possible);
        if (!entry) continue;
        // Three or more ids in a row make small slots; one or two keep the full size.
        entry->isSmallSlot = row.size() > 2;
        chosen.push_back(entry);
        if (!entry->replaceWith.empty()) {
          // The entry is already in chosen, so a pool avoids it when drawing its replacement. The
          // replacement itself is not added, so a later slot may still pick it.
          entry->replacementEntry = GetEntryCopyById(*shop, entry->replaceWith, chosen, possible);
          if (entry->replacementEntry) entry->replacementEntry->isSmallSlot = entry->isSmallSlot;
        }
      }
    }
  }
  state->fullEntries = chosen;
  if (layout->specialOffer && !layout->specialOffer->empty()) {
    if (EntryPtr offer = GetEntryCopyById(*shop, *layout->specialOffer, chosen, possible))
      state->specialOffer = std::make_shared<ShopData::SpecialOffer>(*offer);
  }
  return state;
}

ShopController::EntryPtr ShopController::GetEntryCopyById(const ShopData& shopData, std::u16string_view entryId,
                                                          const std::vector<EntryPtr>& entriesToAvoid,
                                                          const Elements& possibleElements) {
  std::u16string id(entryId);
  Elements elements = possibleElements;
  // A suffix after the dash fixes the element: "ring-Poison" becomes "ring" with Poison as the
  // sole choice. Any other suffix leaves the list empty, and then no element is drawn.
  if (const size_t dash = id.find(u'-'); dash != std::u16string::npos && dash > 0) {
    elements.clear();
    if (id.ends_with(u"Poison")) elements.push_back(ItemData::Element::Poison);
    if (id.ends_with(u"Vigor")) elements.push_back(ItemData::Element::Vigor);
    id.resize(dash);
  }
  std::shared_ptr<ShopData::PermutableEntry> pool;
  if (const auto p = shopData.permutableEntriesDict.find(id); p != shopData.permutableEntriesDict.end()) pool = p->second;
  if (pool) {
    const std::vector<std::u16string>& ids = pool->entries;
    if (ids.empty()) {
      Utils::LogError(u"Permutable entry " + pool->id + u" lists no entries");
      return nullptr;
    }
    const int32_t n = static_cast<int32_t>(ids.size());
    std::vector<std::u16string> candidates = ids;
    for (const EntryPtr& avoided : entriesToAvoid) {
      if (!avoided) continue;
      const auto at = std::find(candidates.begin(), candidates.end(), avoided->id);
      // Removes one occurrence per avoided entry, so a pool of a, a, b with one a already chosen
      // still offers a and b.
      if (at != candidates.end()) candidates.erase(at);
    }
    if (candidates.empty()) {
      // With nothing left to avoid repeats, the draw goes back to the full list; a repeat is
      // preferred to an empty slot. The same fallback applies below when no candidate meets its
      // requirements.
      id = ids[static_cast<size_t>(Draw(0, n))];
    } else {
      // Walking backwards keeps the positions still to be visited unchanged when an element is
      // erased.
      for (size_t i = candidates.size(); i-- > 0;) {
        const auto e = shopData.entriesDict.find(candidates[i]);
        if (e == shopData.entriesDict.end() || !e->second->EvaluateRequirements())
          candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
      }
      if (candidates.empty()) {
        id = ids[static_cast<size_t>(Draw(0, n))];
      } else {
        id = candidates[static_cast<size_t>(Draw(0, static_cast<int32_t>(candidates.size())))];
      }
    }
  }
  const auto found = shopData.entriesDict.find(id);
  if (found == shopData.entriesDict.end()) {
    Utils::LogError(u"Couldn't find shop entry with id " + id + (pool ? u" from permutable entry " + pool->id : u""));
    return nullptr;
  }
  // The stock gets its own copy, so the pool's changes below do not reach the shop's loaded entry.
  // An id named directly returns here without a draw.
  EntryPtr copy = found->second->Copy();
  if (!pool) return copy;
  if (pool->randomElement && !elements.empty())
    copy->element = elements[static_cast<size_t>(Draw(0, static_cast<int32_t>(elements.size())))];
  copy->rngSeed = Draw(0, 999999);
  // Unsigned arithmetic also handles a negative bonus: 100 with a bonus of -20 gives 80, and an
  // overflow wraps.
  copy->baseCost = static_cast<int32_t>(static_cast<uint32_t>(copy->baseCost) + static_cast<uint32_t>(pool->bonusBaseCost));
  copy->costPerBuy =
      static_cast<int32_t>(static_cast<uint32_t>(copy->costPerBuy) + static_cast<uint32_t>(pool->bonusCostPerBuy));
  if (pool->overrideCopies > 0) copy->copies = pool->overrideCopies;
  return copy;
}

std::shared_ptr<ShopData::Layout> ShopController::GetLayoutForShop(const ShopData& shopData,
                                                                   const ShopData::ShopState& knownState) {
  if (shopData.id == u"zorid_shop") return GetLayoutForZOridShop(shopData, knownState);
  if (shopData.id == u"gemson_shop") return GetLayoutForGemsonShop(shopData, knownState);
  const int32_t day = knownState.totalDaysOpen;
  // Any count other than 0 or 1 uses the third layout, so from the third stock on it stays the
  // same.
  return shopData.GetLayout(day == 0 ? u"mob_day0" : day == 1 ? u"mob_day1" : u"mob_day2");
}

std::shared_ptr<ShopData::Layout> ShopController::GetLayoutForZOridShop(const ShopData& shopData,
                                                                        const ShopData::ShopState& knownState) {
  int32_t n = knownState.totalDaysOpen;
  // The first four stocks have their own layouts. After that, and for a count that has wrapped
  // below zero, the date decides.
  if (n < 0 || n > 3) {
    const int32_t s = ShopData::GetDateSeed();
    if (DEBUG_FORCE_RESTOCK) {
      n = DEBUG_FORCE_LAYOUT_NUMBER;
    } else if (s % 2 != 0) {
      // An odd seed steps through layouts 4 to 9: 27 gives 13 % 6 = 1, so layout 5, and 29 gives
      // layout 6. An even seed draws from the same six, the upper bound 10 being excluded.
      n = 4 + (s / 2) % 6;
    } else {
      n = ShopData::GetDateBasedRandomRange(4, 10, false);
    }
  }
  return shopData.GetLayout(u"mob_day" + ToText(n));
}

std::shared_ptr<ShopData::Layout> ShopController::GetLayoutForGemsonShop(const ShopData& shopData,
                                                                         const ShopData::ShopState& knownState) {
  return shopData.GetLayout(knownState.totalDaysOpen == 0 ? u"pc_day0" : u"pc_day1");
}

void ShopController::RemoveShopState(std::u16string_view shopId) {
  // Both containers are cleared together because Update walks the id list. The next stock then
  // starts again at day 0 with a new first-opened date.
  if (const auto it = shopStatesDict_.find(shopId); it != shopStatesDict_.end()) shopStatesDict_.erase(it);
  const auto at = std::find(shopStateIds_.begin(), shopStateIds_.end(), shopId);
  if (at != shopStateIds_.end()) shopStateIds_.erase(at);
}

bool ShopController::HasExpiration(std::u16string_view shopId) {
  const std::shared_ptr<ShopData> shop = GetShopById(shopId);
  return shop && shop->durationDays >= 0;
}

bool ShopController::IsClosed(std::u16string_view shopId) {
  const StatePtr state = GetShopState(shopId);
  const std::shared_ptr<ShopData> shop = GetShopById(shopId);
  // The GetShopState call above may itself restock and raise the count. With a duration of 3 the
  // shop is open at counts 0, 1 and 2 and closed at 3; a negative duration never closes.
  return state && shop && shop->durationDays >= 0 && state->totalDaysOpen >= shop->durationDays;
}

engine::DateTime ShopController::GetEndDateTime(std::u16string_view shopId) {
  const StatePtr state = GetShopState(shopId);
  const std::shared_ptr<ShopData> shop = GetShopById(shopId);
  const engine::DateTime now = DateWrapper::Now();
  if (!state || !shop) return now;
  // The current day is covered by the seconds to midnight, hence the -1: a duration of 3 at count
  // 0 gives two days plus the rest of today. The result has meaning only for a shop with an
  // expiration.
  const int32_t days = shop->durationDays - state->totalDaysOpen - 1;
  return now.AddDays(days).AddSeconds(DateWrapper::GetSecondsUtilMidnight());
}

void ShopController::ResetClock() {
  const engine::DateTime dayAgo = DateWrapper::Now().AddHours(-24);
  for (auto& [id, state] : shopStatesDict_) {
    // Backdates the stocks but leaves their counts and first-opened dates alone, so a later
    // restock carries on from the same day number.
    if (state) state->dateGenerated = dayAgo;
  }
}

void ShopController::ResetWatchToEarn() {
  engine::PreferenceStore::Instance().DeleteKey(LAST_WATCH_TO_EARN_KEY);
}

}  // namespace glyphrun
