// The bundle table, the one object per id, and the asynchronous slot and dialog templates.
#include "shop/bundles/LimitedTimeBundleFactory.h"

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "shop/bundles/BundleOffers.h"

namespace glyphrun {

namespace {

using Make = std::shared_ptr<ShopData::LimitedTimeBundle> (*)();

// One instantiation per bundle class gives a plain function pointer that fits Make, so a table row
// can name a class without building an object. The result is held through the base pointer, and
// make_shared still destroys it as a T.
template <class T>
std::shared_ptr<ShopData::LimitedTimeBundle> New() {
  return std::make_shared<T>();
}

// A null smallSlot means the bundle has no narrow variant, and the regular slot is then used at
// any grid width.
struct Row {
  std::u16string_view id;
  Make make;
  const char* slot;
  const char* smallSlot;
  const char* dialog;
  bool above;
};

// Shared by all the "bundle_" rows, which differ only in their id and entry class.
constexpr const char* HS = "HalloweenBundleSlot";
constexpr const char* HD = "HalloweenBundleConfirmationDialog";

// Ids must be unique, since PopulateData does not stop at the first match. Several ids may name
// one class, as the four "bundle_exotic" ids do, and each id still gets an object of its own. The
// "iap_" rows have their own templates and above set to false; the "bundle_" rows have it set to
// true.
const Row ROWS[] = {
    {u"iap_adaptive", New<AdaptiveStingerBundleEntryData>, "AdaptiveBundleSlot", nullptr, "AdaptiveBundleConfirmationDialog", false},
    {u"iap_ashen", New<AshenAvengerBundleEntryData>, "AshenBundleSlot", nullptr, "AshenBundleConfirmationDialog", false},
    {u"iap_coldsnap", New<ColdsnapArbalestBundleEntryData>, "ColdsnapBundleSlot", nullptr, "ColdsnapBundleConfirmationDialog", false},
    {u"iap_ghost_slayer", New<GhostSlayerBundleEntryData>, "GhostSlayerBundleSlot", "GhostSlayerBundleSlotSmall", "GhostSlayerBundleConfirmationDialog", false},
    {u"iap_ghost_slayer_20off", New<GhostSlayerBundleEntryDataDiscount>, "GhostSlayerBundleSlot", "GhostSlayerBundleSlotSmall", "GhostSlayerBundleConfirmationDialog", false},
    {u"iap_ghost_slayer_30off", New<GhostSlayerBundleEntryDataDiscount>, "GhostSlayerBundleSlot", "GhostSlayerBundleSlotSmall", "GhostSlayerBundleConfirmationDialog", false},
    {u"iap_oblivion", New<OblivionMaulBundleEntryData>, "OblivionBundleSlot", nullptr, "OblivionBundleConfirmationDialog", false},
    {u"iap_poisons_edge", New<PoisonsEdgeBundleEntryData>, "PoisonsEdgeBundleSlot", nullptr, "PoisonsEdgeBundleConfirmationDialog", false},
    {u"iap_titanic_bundle", New<TitanicBundleEntryData>, "TitanicBundleSlot", "TitanicBundleSlotSmall", "TitanicBundleConfirmationDialog", false},
    {u"bundle_exotic", New<HalloweenExoticBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_exotic_spring", New<HalloweenExoticBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_exotic_summer", New<HalloweenExoticBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_exotic_winter", New<HalloweenExoticBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_lollipop", New<HalloweenLollipopBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_lost_found", New<HalloweenLostFoundBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_midas", New<HalloweenMidasBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_party", New<HalloweenPartyBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_party_spring", New<HalloweenPartyBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_slayer", New<HalloweenSlayerBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_healthy", New<SpringHealthyBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_nature_grace", New<SpringNatureGraceBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_rainbow", New<SpringRainbowBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_iron_defense", New<SummerIronDefenseBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_my_precious", New<SummerMyPreciousBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_scorching_hot", New<SummerScorchingHotBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_shining", New<SummerShiningBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_aurora", New<WinterAuroraBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_frosted", New<WinterFrostedBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_secret_stash", New<WinterSecretStashBundleEntryData>, HS, nullptr, HD, true},
    {u"bundle_thecool", New<WinterTheCoolBundleEntryData>, HS, nullptr, HD, true},
};

// Turns a null table name into an empty optional; building a std::string from a null pointer would
// be undefined behaviour.
std::optional<std::string> Name(const char* n) {
  return n ? std::optional<std::string>(n) : std::nullopt;
}

}  // namespace

// Either key is enough, and only its presence counts here, not its value.
bool LimitedTimeBundleFactory::IsLimitedTimeBundleEntryData(std::u16string_view sjson) {
  return SlimJson::HasKey(sjson, u"limitedDays") || SlimJson::HasKey(sjson, u"isEventBundle");
}

// Hands out the cached object rather than a new one, so parsing a second text with the same id
// refills the object that earlier callers already hold.
std::shared_ptr<ShopData::LimitedTimeBundle> LimitedTimeBundleFactory::InstantiateEntryData(std::u16string_view sjson) {
  return GetEntryData(SlimJson::Parse(sjson, u"id").value_or(u"")).entryData;
}

// Builds a fresh group on each call and leaves the map alone; GetEntryData is what keeps it to one
// object per id. For "iap_ghost_slayer_20off" it makes a GhostSlayerBundleEntryDataDiscount with
// the same slot, small slot and dialog names as "iap_ghost_slayer".
LimitedTimeBundleFactory::GroupedEntryData LimitedTimeBundleFactory::PopulateData(std::u16string_view id) {
  GroupedEntryData data;
  for (const Row& row : ROWS) {
    if (row.id != id) continue;
    data.entryData = row.make();
    data.slotPrefabName = Name(row.slot);
    data.smallSlotPrefabName = Name(row.smallSlot);
    data.confirmationDialogPrefabName = Name(row.dialog);
    data.isSlotAbove = row.above;
  }
  // An id outside the table still gets a plain bundle object, so entryData is never null. Its
  // template names stay empty, which is how the instantiate calls recognise it.
  if (!data.entryData) data.entryData = std::make_shared<ShopData::LimitedTimeBundle>();
  // Set here because the classes don't know their id: one class can serve several rows.
  data.entryData->id = std::u16string(id);
  return data;
}

// Makes the entry on the first request for an id, whichever query asks, so even IsSlotAbove adds
// to what AllEntries shows. The returned reference survives later insertions, because std::map
// doesn't move its nodes, but not Reset.
const LimitedTimeBundleFactory::GroupedEntryData& LimitedTimeBundleFactory::GetEntryData(std::u16string_view id) {
  auto it = entriesData_.find(id);
  if (it == entriesData_.end()) it = entriesData_.emplace(std::u16string(id), PopulateData(id)).first;
  return it->second;
}

bool LimitedTimeBundleFactory::IsSmallSlot() {
  // Read afresh on each call, so the answer follows a change of grid width: 80 cells is small, 81
  // is not.
  return ActorRun::GridSize().first < 81;
}

bool LimitedTimeBundleFactory::SupportsSmallSlot(std::u16string_view id) {
  return GetEntryData(id).smallSlotPrefabName.has_value();
}

bool LimitedTimeBundleFactory::IsSlotAbove(std::u16string_view id) {
  return GetEntryData(id).isSlotAbove;
}

// Both conditions must hold for the narrow template. On a grid 80 wide "iap_titanic_bundle" gives
// TitanicBundleSlotSmall, while "iap_ashen", with no small name, keeps AshenBundleSlot. An id
// outside the table gives none.
std::optional<std::string> LimitedTimeBundleFactory::GetSlotPrefabName(std::u16string_view id) {
  const GroupedEntryData& data = GetEntryData(id);
  if (IsSmallSlot() && data.smallSlotPrefabName) return data.smallSlotPrefabName;
  return data.slotPrefabName;
}

std::optional<std::string> LimitedTimeBundleFactory::GetConfirmationDialogPrefabName(std::u16string_view id) {
  return GetEntryData(id).confirmationDialogPrefabName;
}

// Requests the templates without a callback, so nothing is instantiated. The slot variant is the
// one for the current grid width. An id without templates is passed over silently, unlike in the
// two instantiate calls.
void LimitedTimeBundleFactory::Preload(std::u16string_view id) {
  if (const auto slot = GetSlotPrefabName(id)) Utils::PreloadAsyncPrefab(PrefabPath(*slot));
  if (const auto dialog = GetConfirmationDialogPrefabName(id)) Utils::PreloadAsyncPrefab(PrefabPath(*dialog));
}

// The callback gets the slot only once the template has arrived. It is not called at all when the
// id has no slot template or the load yields none, so a caller must not wait on it.
void LimitedTimeBundleFactory::InstantiateSlot(std::u16string_view id, engine::Transform* parent, SlotCallback callback) {
  const auto name = GetSlotPrefabName(id);
  if (!name) {
    Utils::LogError(u"Failed to instantiate slot for Limited Time Bundle: " + std::u16string(id));
    return;
  }
  // The lambda may run after this call has returned, when the characters behind the id view may be
  // gone; it therefore captures its own copy.
  const std::u16string key(id);
  Utils::PreloadAsyncPrefab(PrefabPath(*name), [key, parent, callback](const engine::Template* prefab) {
    if (!prefab) return;
    engine::GameObject* slot = engine::Templates::Instantiate(*prefab, parent);
    // Read again on arrival: the screen may have changed width meanwhile.
    if (callback) callback(slot, IsSmallSlot() && SupportsSmallSlot(key), IsSlotAbove(key));
  });
}

// Works like InstantiateSlot, but has no narrow variant to choose and needs no id once the
// template arrives. Here too the callback is skipped if there is no name or no template.
void LimitedTimeBundleFactory::InstantiateConfirmationDialog(std::u16string_view id, engine::Transform* parent,
                                                             DialogCallback callback) {
  const auto name = GetConfirmationDialogPrefabName(id);
  if (!name) {
    Utils::LogError(u"Failed to instantiate confirmation dialog for Limited Time Bundle: " + std::u16string(id));
    return;
  }
  Utils::PreloadAsyncPrefab(PrefabPath(*name), [parent, callback](const engine::Template* prefab) {
    if (!prefab) return;
    engine::GameObject* dialog = engine::Templates::Instantiate(*prefab, parent);
    if (callback) callback(dialog);
  });
}

}  // namespace glyphrun
