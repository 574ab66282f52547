// Starting, ending and recording the shops' limited-time bundles.
#include "shop/LimitedTimeBundlesController.h"

#include <algorithm>

#include "actors/Character.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

namespace {

// Keeps, for each shop, a running super bundle and a running beginner bundle, chosen from the
// bundles registered for that shop. Asking for an active bundle is what moves things on: the
// getter retires an expired one and may start the next, while the "potential" getters only look.
// Finished ids gather in completedBundles, which keeps a bundle from being chosen again. Serialize
// and Parse carry the progress through a save, and Parse clears the old progress first.
bool Contains(const std::vector<std::u16string>& list, std::u16string_view id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

LimitedTimeBundlesController& LimitedTimeBundlesController::singleton() {
  // Built on the first call, which is also when the ant subscription starts, so ants that die
  // earlier are not counted.
  static LimitedTimeBundlesController controller;
  return controller;
}

LimitedTimeBundlesController::LimitedTimeBundlesController() {
  antSubscription_ = Character::OnCharacterDied.SubscribeScoped([this](Character* c, Character::DeathReason, const Damage*) {
    if (c && c->id == u"ant") ++antsKilled;
  });
}

// The ant subscription is left out on purpose: its handler holds the address of the object that
// made it. Each controller keeps its own handler, which counts into its own antsKilled.
LimitedTimeBundlesController& LimitedTimeBundlesController::operator=(LimitedTimeBundlesController&& other) noexcept {
  allShopBundles = std::move(other.allShopBundles);
  activeSuperBundles = std::move(other.activeSuperBundles);
  activeBeginnerBundles = std::move(other.activeBeginnerBundles);
  completedBundles = std::move(other.completedBundles);
  canUnlockNextSuperBundle = other.canUnlockNextSuperBundle;
  purchaseCount = other.purchaseCount;
  antsKilled = other.antsKilled;
  return *this;
}

void LimitedTimeBundlesController::RegisterShopBundle(const Bundle& bundle) {
  // Registration order is kept and matters: Candidate takes the first bundle that fits, and
  // sequence numbers count along this list.
  if (bundle) allShopBundles[bundle->shopId].push_back(bundle);
}

// Returns the first registered bundle of the wanted kind that is not finished and whose start
// conditions hold, or null. It changes nothing, so the potential getters can use it freely.
LimitedTimeBundlesController::Bundle LimitedTimeBundlesController::Candidate(std::u16string_view shopId, bool beginner) {
  const auto it = allShopBundles.find(shopId);
  if (it == allShopBundles.end()) return nullptr;
  for (const Bundle& b : it->second) {
    if (!Contains(completedBundles, b->id) && b->isBeginnerBundle == beginner && b->CheckStartConditions()) return b;
  }
  return nullptr;
}

void LimitedTimeBundlesController::UpdateActiveSuperBundles(std::u16string_view shopId) {
  if (const auto it = activeSuperBundles.find(shopId); it != activeSuperBundles.end()) {
    if (it->second->HasExpired()) {
      completedBundles.push_back(it->second->id);
      activeSuperBundles.erase(it);
      // An expired super bundle is not replaced in the same call. The flag stays down, for all
      // shops, until ShopController::MarkAsRestocked raises it.
      canUnlockNextSuperBundle = false;
    }
    return;
  }
  if (!canUnlockNextSuperBundle) return;
  if (Bundle next = Candidate(shopId, false)) {
    // The clock starts when the bundle is first handed out as active, not when it is registered.
    // Starting one leaves the flag up, so another shop can still start its own.
    next->StartClock();
    activeSuperBundles.emplace(std::u16string(shopId), next);
  }
}

void LimitedTimeBundlesController::UpdateActiveBeginnerBundles(std::u16string_view shopId) {
  if (const auto it = activeBeginnerBundles.find(shopId); it != activeBeginnerBundles.end()) {
    // Unlike a super bundle, an expired beginner bundle makes room for the next one in this same
    // call, and no restock is needed.
    if (!it->second->HasExpired()) return;
    completedBundles.push_back(it->second->id);
    activeBeginnerBundles.erase(it);
  }
  if (Bundle next = Candidate(shopId, true)) {
    next->StartClock();
    activeBeginnerBundles.emplace(std::u16string(shopId), next);
  }
}

LimitedTimeBundlesController::Bundle LimitedTimeBundlesController::GetActiveSuperBundle(std::u16string_view shopId) {
  UpdateActiveSuperBundles(shopId);
  const auto it = activeSuperBundles.find(shopId);
  return it == activeSuperBundles.end() ? nullptr : it->second;
}

LimitedTimeBundlesController::Bundle LimitedTimeBundlesController::GetActiveBeginnerBundle(std::u16string_view shopId) {
  UpdateActiveBeginnerBundles(shopId);
  const auto it = activeBeginnerBundles.find(shopId);
  return it == activeBeginnerBundles.end() ? nullptr : it->second;
}

// Shows what the shop would offer without starting a clock or retiring anything. It also ignores
// canUnlockNextSuperBundle, so it may name a bundle that GetActiveSuperBundle does not start yet.
LimitedTimeBundlesController::Bundle LimitedTimeBundlesController::GetPotentialActiveBundle(std::u16string_view shopId) {
  const auto it = activeSuperBundles.find(shopId);
  if (it != activeSuperBundles.end() && !it->second->HasExpired()) return it->second;
  return Candidate(shopId, false);
}

LimitedTimeBundlesController::Bundle LimitedTimeBundlesController::GetPotentialBeginnerBundle(std::u16string_view shopId) {
  const auto it = activeBeginnerBundles.find(shopId);
  if (it != activeBeginnerBundles.end() && !it->second->HasExpired()) return it->second;
  return Candidate(shopId, true);
}

bool LimitedTimeBundlesController::DoesShopContainBundle(std::u16string_view shopId, std::u16string_view bundleId) const {
  return GetSpecificBundle(shopId, bundleId) != nullptr;
}

LimitedTimeBundlesController::Bundle LimitedTimeBundlesController::GetSpecificBundle(std::u16string_view shopId,
                                                                                     std::u16string_view bundleId) const {
  const auto it = allShopBundles.find(shopId);
  if (it == allShopBundles.end()) return nullptr;
  for (const Bundle& b : it->second) {
    if (b->id == bundleId) return b;
  }
  return nullptr;
}

// Records a purchase, working back from a discount id to its base. With "gem" running, "gem_20off"
// matches nothing at first, is recorded and is cut from nine characters to "gem"; the second pass
// ends the running bundle and records "gem" too. The loop stops at the first id that matches a
// running bundle or that has no base to cut to.
void LimitedTimeBundlesController::Complete(std::u16string_view shopId, std::u16string_view bundleId) {
  std::u16string id(bundleId);
  while (true) {
    bool matched = false;
    if (const auto it = activeSuperBundles.find(shopId); it != activeSuperBundles.end() && it->second->id == id) {
      activeSuperBundles.erase(it);
      canUnlockNextSuperBundle = false;
      matched = true;
    }
    if (const auto it = activeBeginnerBundles.find(shopId); it != activeBeginnerBundles.end() && it->second->id == id) {
      activeBeginnerBundles.erase(it);
      matched = true;
    }
    if (!Contains(completedBundles, id)) {
      completedBundles.push_back(id);
      // Counts ids that are new to the finished list, so completing the same id again adds
      // nothing.
      ++purchaseCount;
    }
    // A discount id is its base id and a six-character suffix; a shorter id has no base.
    if (matched || !id.ends_with(u"off") || id.size() <= 6) return;
    id.resize(id.size() - 6);
  }
}

bool LimitedTimeBundlesController::HasCompletedBundle(std::u16string_view bundleId) const {
  return Contains(completedBundles, bundleId);
}

void LimitedTimeBundlesController::PatchReplaceCompletedBundle(std::u16string_view prevBundleId,
                                                               std::u16string_view newBundleId) {
  const auto it = std::find(completedBundles.begin(), completedBundles.end(), prevBundleId);
  // Swaps the id in place, so the list keeps its order and length. An unknown previous id changes
  // nothing.
  if (it != completedBundles.end()) *it = std::u16string(newBundleId);
}

void LimitedTimeBundlesController::ResetEventBundles(std::u16string_view shopId) {
  // Both running bundles of the shop end here whatever their kind, but only event bundles are
  // taken off the finished list below, which lets Candidate pick them again.
  if (const auto it = activeSuperBundles.find(shopId); it != activeSuperBundles.end()) activeSuperBundles.erase(it);
  if (const auto it = activeBeginnerBundles.find(shopId); it != activeBeginnerBundles.end())
    activeBeginnerBundles.erase(it);
  const auto list = allShopBundles.find(shopId);
  if (list == allShopBundles.end()) return;
  for (const Bundle& b : list->second) {
    if (!b->isEventBundle) continue;
    const auto done = std::find(completedBundles.begin(), completedBundles.end(), b->id);
    if (done != completedBundles.end()) completedBundles.erase(done);
  }
}

bool LimitedTimeBundlesController::ArePartOfTheSameSequence(const ShopData::LimitedTimeBundle& a,
                                                            const ShopData::LimitedTimeBundle& b) {
  return a.isEventBundle == b.isEventBundle || a.isBeginnerBundle == b.isBeginnerBundle;
}

int32_t LimitedTimeBundlesController::GetSequenceNumber(const ShopData::LimitedTimeBundle& bundle) const {
  const auto it = allShopBundles.find(bundle.shopId);
  if (it == allShopBundles.end()) return 1;
  int32_t n = 1;
  for (const Bundle& b : it->second) {
    // Counting stops at the bundle's own id, so the first bundle is number 1 and one with two
    // related bundles before it is number 3.
    if (b->id == bundle.id) break;
    if (ArePartOfTheSameSequence(bundle, *b)) ++n;
  }
  return n;
}

int32_t LimitedTimeBundlesController::GetTotalSequenceCount(const ShopData::LimitedTimeBundle& bundle) const {
  const auto it = allShopBundles.find(bundle.shopId);
  if (it == allShopBundles.end()) return 0;
  return static_cast<int32_t>(std::count_if(it->second.begin(), it->second.end(),
                                            [&](const Bundle& b) { return ArePartOfTheSameSequence(bundle, *b); }));
}

std::optional<std::u16string> LimitedTimeBundlesController::Serialize() const {
  std::vector<std::pair<std::u16string, std::u16string>> supers, beginners;
  // The bundle texts are made before the record is opened, so no bundle's ToString runs between
  // this record's own properties.
  for (const auto& [shop, b] : activeSuperBundles) supers.emplace_back(shop, b->ToString());
  for (const auto& [shop, b] : activeBeginnerBundles) beginners.emplace_back(shop, b->ToString());
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  if (purchaseCount > 0) SlimJson::AddProperty(u"pcount", purchaseCount);
  std::vector<std::u16string> ids;
  for (const auto& [shop, text] : supers) {
    SlimJson::AddProperty(shop, text);
    ids.push_back(shop);
  }
  // Bundles are stored under their shop's id, which Parse cannot know in advance; this list tells
  // it which keys to read.
  if (!ids.empty()) SlimJson::AddProperty(u"shopIds", ids);
  ids.clear();
  for (const auto& [shop, text] : beginners) {
    // The prefix keeps a shop's two bundles apart: "zorid_shop" holds the super one and
    // "b_zorid_shop" the beginner one. Parse has to use the same prefix.
    SlimJson::AddProperty(u"b_" + shop, text);
    ids.push_back(shop);
  }
  if (!ids.empty()) SlimJson::AddProperty(u"bShopIds", ids);
  SlimJson::AddProperty(u"completed", completedBundles);
  return SlimJson::EndSerialization();
}

void LimitedTimeBundlesController::Parse(const std::optional<std::u16string>& text) {
  // Clearing comes first, so a missing text leaves an empty state and nothing of the previous slot
  // mixes with the loaded one.
  ClearProgress();
  if (!text) return;
  const std::u16string& s = *text;
  purchaseCount = SlimJson::ParseInt(s, u"pcount", 0);
  for (const std::u16string& shop : SlimJson::ParseArray(s, u"shopIds").value_or(std::vector<std::u16string>{})) {
    const auto record = SlimJson::Parse(s, shop);
    if (!record) continue;
    // A text without the bundle keys reads as a plain entry and is dropped.
    auto bundle = std::dynamic_pointer_cast<ShopData::LimitedTimeBundle>(ShopData::Entry::FromString(*record));
    // The loaded bundle is a new object, not the registered one, so the two have to be compared by
    // id and not by pointer. A bundle the shop no longer lists is dropped.
    if (bundle && DoesShopContainBundle(shop, bundle->id)) activeSuperBundles[shop] = bundle;
  }
  for (const std::u16string& shop : SlimJson::ParseArray(s, u"bShopIds").value_or(std::vector<std::u16string>{})) {
    const auto record = SlimJson::Parse(s, u"b_" + shop);
    if (!record) continue;
    auto bundle = std::dynamic_pointer_cast<ShopData::LimitedTimeBundle>(ShopData::Entry::FromString(*record));
    if (bundle) activeBeginnerBundles[shop] = bundle;
  }
  for (std::u16string& id : SlimJson::ParseArray(s, u"completed").value_or(std::vector<std::u16string>{}))
    completedBundles.push_back(std::move(id));
}

void LimitedTimeBundlesController::ClearProgress() {
  antsKilled = 0;
  purchaseCount = 0;
  activeSuperBundles.clear();
  activeBeginnerBundles.clear();
  completedBundles.clear();
  for (const auto& [shop, list] : allShopBundles) {
    for (const Bundle& b : list) {
      if (b->fileText.empty()) continue;
      // AddShop sets the shop id on registration. It is held over the re-read so that the bundle
      // still points to the list it is registered in.
      const std::u16string shopId = b->shopId;
      b->ParseEntry(b->fileText);
      b->shopId = shopId;
    }
  }
}

}  // namespace glyphrun
