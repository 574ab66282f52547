// Reading and writing shop definitions, entries and bundles; the date seed and its generator.
#include "shop/ShopData.h"

#include "engine/Clock.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "shop/bundles/LimitedTimeBundleFactory.h"

namespace glyphrun {

namespace {

using Texts = std::vector<std::u16string>;

// Converts shop definitions, stock entries, offers, bundles and a shop's daily state between text
// and objects, and supplies the random numbers that depend on the date. Reading is built in
// layers: a derived entry lets Entry read the common fields and then adds its own, and writing
// follows the same pattern. A default used in reading has to match the value that writing leaves
// out, or a round trip changes the data. The writer is static and shared, so nested records are
// either made into text beforehand or protected by a checkpoint. Expiry and the date seed both
// take the time from DateWrapper.
std::optional<std::u16string> Opt(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::Parse(sjson, key);
}

// Absent and empty text become the same here; use Opt where the difference matters.
std::u16string Str(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::Parse(sjson, key).value_or(u"");
}

// Builds the lookup by id over the same objects the list holds. The first record with an id wins;
// a later one is logged and stays in the list, but cannot be found by id. The texts serve only the
// log message and must be in the same order as the records.
template <class R>
void Fill(std::map<std::u16string, std::shared_ptr<R>, std::less<>>& table, const std::vector<std::shared_ptr<R>>& records,
          const Texts& texts) {
  table.clear();
  for (size_t i = 0; i < records.size(); ++i) {
    if (!table.emplace(records[i]->id, records[i]).second) {
      Utils::LogError(u"Duplicate key '" + records[i]->id + u"' found when parsing shop data. Ignoring entry " +
                      (i < texts.size() ? texts[i] : std::u16string()));
    }
  }
}

std::vector<std::u16string> RecordTexts(std::u16string_view sjson, std::u16string_view key) {
  return SlimJson::ParseArray(sjson, key).value_or(Texts{});
}

}  // namespace

// ---------------------------------------------------------------- layouts and pools

ShopData::Layout ShopData::Layout::FromString(std::u16string_view sjson) {
  Layout l;
  l.id = Str(sjson, u"id");
  l.specialOffer = Opt(sjson, u"specialOffer");
  // A missing key leaves the field unset, which is not the same as an empty grid; ToString keeps
  // that difference by writing the key only when the field is set.
  if (SlimJson::HasKey(sjson, u"entries")) l.entries = SlimJson::ParseArray2D(sjson, u"entries");
  return l;
}

std::u16string ShopData::Layout::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", id);
  if (specialOffer) SlimJson::AddProperty(u"specialOffer", *specialOffer);
  if (entries) SlimJson::AddProperty(u"entries", *entries);
  return SlimJson::EndSerialization();
}

ShopData::PermutableEntry ShopData::PermutableEntry::FromString(std::u16string_view sjson) {
  PermutableEntry p;
  p.id = Str(sjson, u"id");
  p.randomElement = SlimJson::ParseBool(sjson, u"randomElement", false);
  p.entries = RecordTexts(sjson, u"entries");
  p.bonusBaseCost = SlimJson::ParseInt(sjson, u"bonusBaseCost", 0);
  p.bonusCostPerBuy = SlimJson::ParseInt(sjson, u"bonusCostPerBuy", 0);
  p.overrideCopies = SlimJson::ParseInt(sjson, u"overrideCopies", 0);
  return p;
}

std::u16string ShopData::PermutableEntry::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", id);
  SlimJson::AddProperty(u"randomElement", randomElement);
  SlimJson::AddProperty(u"entries", entries);
  SlimJson::AddProperty(u"bonusBaseCost", bonusBaseCost);
  SlimJson::AddProperty(u"bonusCostPerBuy", bonusCostPerBuy);
  SlimJson::AddProperty(u"overrideCopies", overrideCopies);
  return SlimJson::EndSerialization();
}

// ---------------------------------------------------------------- entries

const std::vector<std::u16string>& ShopData::Entry::TreasureIds() const {
  // The result is a reference, so the empty list has to outlive the call; a local one would
  // dangle.
  static const std::vector<std::u16string> none;
  return treasures ? *treasures : none;
}

// Sets each field it knows, falling back to a default when the key is missing, so an object can be
// parsed into again without keeping old values. The keys id, res and osM are the same in both
// forms.
void ShopData::Entry::ParseEntry(std::u16string_view s) {
  // Short keys only when the writer's marker is there; the two sets never mix.
  const bool b = SlimJson::HasKey(s, u"abb");
  auto k = [b](std::u16string_view longKey, std::u16string_view shortKey) { return b ? shortKey : longKey; };
  id = Str(s, u"id");
  itemId = Opt(s, k(u"itemId", u"it"));
  copies = SlimJson::ParseInt(s, k(u"copies", u"co"), 0);
  baseCost = SlimJson::ParseInt(s, k(u"baseCost", u"bC"), 0);
  costPerBuy = SlimJson::ParseInt(s, k(u"costPerBuy", u"cpb"), 0);
  resourceCostOverride = Opt(s, u"res");
  requiresFlag = Str(s, k(u"requiresFlag", u"rF"));
  requiresItem = Str(s, k(u"requiresItem", u"rI"));
  replaceWith = Str(s, k(u"replaceWith", u"rW"));
  replacementEntry = nullptr;
  // The nested replacement exists only in the short form. The long form names its replacement by
  // id through replaceWith and leaves the pointer null.
  if (b) {
    if (const auto rE = Opt(s, u"rE")) replacementEntry = FromString(*rE);
  }
  isMobileOnly = SlimJson::ParseBool(s, u"osM", false);
  title = Str(s, k(u"title", u"ti"));
  kiReward = SlimJson::ParseInt(s, k(u"kiReward", u"kR"), 0);
  kiPerLevel = SlimJson::ParseInt(s, k(u"kiPerLevel", u"kPL"), 0);
  treasures = nullptr;
  if (auto tr = SlimJson::ParseArray(s, k(u"treasures", u"tr"))) SetTreasures(std::move(*tr));
  specialMin = SlimJson::ParseInt(s, k(u"specialMin", u"sMin"), 0);
  specialMax = SlimJson::ParseInt(s, k(u"specialMax", u"sMax"), 0);
  iconId = Opt(s, k(u"iconId", u"ic"));
  // Stone is the default because the writer omits it. An unknown element name is logged and also
  // ends up as Stone, so the entry is still usable.
  element = ItemData::Element::Stone;
  if (const auto el = Opt(s, k(u"element", u"el"))) {
    if (const auto named = TryEnumFromName<ItemData::Element>(*el)) {
      element = *named;
    } else {
      Utils::LogError(u"Shop entry " + id + u" names no element: " + *el);
    }
  }
  rarityBonus = SlimJson::ParseInt(s, k(u"rarityBonus", u"rB"), 0);
  rngSeed = SlimJson::ParseInt(s, k(u"rngSeed", u"rng"), 0);
  isSmallSlot = SlimJson::ParseBool(s, k(u"isSmallSlot", u"iSS"), false);
  amountPurchased = SlimJson::ParseInt(s, k(u"amountPurchased", u"amP"), 0);
}

// Writes the short form, with the marker that tells ParseEntry to expect it. Fields at their
// default are left out, so a new field needs the same default here and in ParseEntry, as well as
// one short key used by both.
void ShopData::Entry::SerializeEntry() const {
  SlimJson::AddProperty(u"abb", true);
  SlimJson::AddProperty(u"id", id);
  if (itemId) SlimJson::AddProperty(u"it", *itemId);
  if (copies != 0) SlimJson::AddProperty(u"co", copies);
  if (baseCost != 0) SlimJson::AddProperty(u"bC", baseCost);
  if (costPerBuy != 0) SlimJson::AddProperty(u"cpb", costPerBuy);
  if (resourceCostOverride) SlimJson::AddProperty(u"res", *resourceCostOverride);
  if (!requiresFlag.empty()) SlimJson::AddProperty(u"rF", requiresFlag);
  if (!requiresItem.empty()) SlimJson::AddProperty(u"rI", requiresItem);
  if (!replaceWith.empty()) SlimJson::AddProperty(u"rW", replaceWith);
  // This starts a second record while the outer one is still being written, which is why ToString
  // takes a checkpoint before it begins.
  if (replacementEntry) SlimJson::AddProperty(u"rE", replacementEntry->ToString());
  if (isMobileOnly) SlimJson::AddProperty(u"osM", true);
  if (!title.empty()) SlimJson::AddProperty(u"ti", title);
  if (kiReward != 0) SlimJson::AddProperty(u"kR", kiReward);
  if (kiPerLevel != 0) SlimJson::AddProperty(u"kPL", kiPerLevel);
  if (HasTreasures()) SlimJson::AddProperty(u"tr", *treasures);
  if (specialMin != 0) SlimJson::AddProperty(u"sMin", specialMin);
  if (specialMax != 0) SlimJson::AddProperty(u"sMax", specialMax);
  if (iconId) SlimJson::AddProperty(u"ic", *iconId);
  if (element != ItemData::Element::Stone) SlimJson::AddProperty(u"el", EnumToName(element));
  if (rarityBonus != 0) SlimJson::AddProperty(u"rB", rarityBonus);
  if (rngSeed != 0) SlimJson::AddProperty(u"rng", rngSeed);
  if (isSmallSlot) SlimJson::AddProperty(u"iSS", true);
  if (amountPurchased != 0) SlimJson::AddProperty(u"amP", amountPurchased);
}

std::u16string ShopData::Entry::ToString() const {
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  SerializeEntry();
  return SlimJson::EndSerialization();
}

std::shared_ptr<ShopData::Entry> ShopData::Entry::FromString(std::u16string_view sjson) {
  std::shared_ptr<Entry> e;
  // The class is chosen from the text before anything is parsed, so that ParseEntry then runs on
  // the right type and a bundle also reads its own fields.
  if (LimitedTimeBundleFactory::IsLimitedTimeBundleEntryData(sjson)) {
    e = LimitedTimeBundleFactory::InstantiateEntryData(sjson);
  } else {
    e = std::make_shared<Entry>();
  }
  e->ParseEntry(sjson);
  return e;
}

// The result is a plain Entry even when the source is a derived one, so the fields of an offer or
// bundle are not carried over. The discount starts again at zero.
std::shared_ptr<ShopData::Entry> ShopData::Entry::Copy() const {
  auto c = std::make_shared<Entry>(static_cast<const Entry&>(*this));
  c->percentOff = 0;
  return c;
}

// A flag takes precedence: when one is named, the required item is not looked at. An entry that
// names neither is always available.
bool ShopData::Entry::EvaluateRequirements() const {
  if (!requiresFlag.empty()) return ProgressFlags::GetFlag(requiresFlag);
  if (!requiresItem.empty()) return Inventory::HasItemById(requiresItem);
  return true;
}

// ---------------------------------------------------------------- special offers

ShopData::SpecialOffer::SpecialOffer(const Entry& entry) {
  // Copies the entry by writing it to text and reading it back, so only fields that the text
  // carries arrive. This has to come first: the sale price needs specialMin and specialMax, and
  // parsing afterwards would overwrite the single copy set below.
  Entry::ParseEntry(entry.Entry::ToString());
  CalculateSaleCost();
  copies = 1;
}

void ShopData::SpecialOffer::CalculateSaleCost() {
  // The upper bound is exclusive, hence the + 1: a range of 80 to 120 draws from 80 up to and
  // including 120. Passing false restarts the generator from the date, so the price is the same
  // all day however many numbers were drawn before.
  saleCost = GetDateBasedRandomRange(specialMin, specialMax + 1, false);
}

std::shared_ptr<ShopData::SpecialOffer> ShopData::SpecialOffer::FromString(std::u16string_view sjson) {
  auto o = std::make_shared<SpecialOffer>();
  o->ParseEntry(sjson);
  return o;
}

void ShopData::SpecialOffer::ParseEntry(std::u16string_view sjson) {
  Entry::ParseEntry(sjson);
  // The stored price is read back instead of being drawn again, so a saved offer keeps its price
  // on a later date.
  saleCost = SlimJson::ParseInt(sjson, u"saleCost", 0);
}

void ShopData::SpecialOffer::SerializeEntry() const {
  Entry::SerializeEntry();
  SlimJson::AddProperty(u"saleCost", saleCost);
}

std::u16string ShopData::SpecialOffer::ToString() const {
  return Entry::ToString();
}

// ---------------------------------------------------------------- bundles

void ShopData::LimitedTimeBundle::StartClock() {
  // Calling this again restarts the full period from the present moment.
  hasStarted = true;
  startDate = DateWrapper::Now();
}

// An event bundle has no end and reports the largest value, while a bundle that has not started
// reports -1. Otherwise whole seconds are counted: with limitedDays 3, started exactly one day
// ago, 172800 remain.
int64_t ShopData::LimitedTimeBundle::GetRemainingSeconds() const {
  if (isEventBundle) return INT64_MAX;
  if (!hasStarted) return -1;
  const engine::DateTime end = startDate.AddDays(limitedDays);
  return (end - DateWrapper::Now()).Ticks() / engine::TimeSpan::TicksPerSecond;
}

bool ShopData::LimitedTimeBundle::HasExpired() const {
  if (isEventBundle) return false;
  // The start is tested first because the -1 of a bundle not yet started would otherwise pass for
  // expired. Fractions of a second are cut off, so the bundle ends once less than one full second
  // remains.
  return hasStarted && GetRemainingSeconds() < 1;
}

void ShopData::LimitedTimeBundle::ParseEntry(std::u16string_view sjson) {
  Entry::ParseEntry(sjson);
  limitedDays = SlimJson::ParseInt(sjson, u"limitedDays", 0);
  isBeginnerBundle = SlimJson::ParseBool(sjson, u"isBeginner", false);
  isEventBundle = SlimJson::ParseBool(sjson, u"isEventBundle", false);
  // The presence of the date is itself the started flag; the writer adds startDate only for a
  // started bundle, so no separate flag is stored.
  hasStarted = SlimJson::HasKey(sjson, u"startDate");
  startDate = hasStarted ? SlimJson::ParseDateTime(sjson, u"startDate") : engine::DateTime();
}

void ShopData::LimitedTimeBundle::SerializeEntry() const {
  Entry::SerializeEntry();
  if (limitedDays != 0) SlimJson::AddProperty(u"limitedDays", limitedDays);
  if (isBeginnerBundle) SlimJson::AddProperty(u"isBeginner", true);
  if (isEventBundle) SlimJson::AddProperty(u"isEventBundle", true);
  if (hasStarted) SlimJson::AddProperty(u"startDate", startDate);
}

std::u16string ShopData::LimitedTimeBundle::ToString() const {
  return Entry::ToString();
}

// ---------------------------------------------------------------- the day's stock

std::shared_ptr<ShopData::ShopState> ShopData::ShopState::FromString(std::u16string_view sjson) {
  auto s = std::make_shared<ShopState>();
  s->shopId = Str(sjson, u"shopId");
  if (const auto offer = Opt(sjson, u"specialOffer")) s->specialOffer = SpecialOffer::FromString(*offer);
  for (const std::u16string& text : RecordTexts(sjson, u"fullEntries")) s->fullEntries.push_back(Entry::FromString(text));
  s->dateFirstOpened = SlimJson::ParseDateTime(sjson, u"dateFirstOpened");
  s->dateGenerated = SlimJson::ParseDateTime(sjson, u"dateGenerated");
  if (SlimJson::HasKey(sjson, u"totalDaysOpen")) {
    s->totalDaysOpen = SlimJson::ParseInt(sjson, u"totalDaysOpen", 0);
  } else {
    // Without a stored count, the days are derived from the opening date, which therefore has to
    // be read before this point.
    s->totalDaysOpen = (DateWrapper::Now() - s->dateFirstOpened).Days();
  }
  return s;
}

std::u16string ShopData::ShopState::ToString() const {
  Texts entries;
  // Entries and the offer become text before the outer record begins. A null entry is written as
  // an empty record, which keeps the number of entries and their positions.
  for (const auto& e : fullEntries) entries.push_back(e ? e->ToString() : u"{}");
  const std::u16string offer = specialOffer ? specialOffer->ToString() : u"";
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"shopId", shopId);
  if (specialOffer) SlimJson::AddProperty(u"specialOffer", offer);
  SlimJson::AddProperty(u"fullEntries", entries);
  SlimJson::AddProperty(u"dateFirstOpened", dateFirstOpened);
  SlimJson::AddProperty(u"dateGenerated", dateGenerated);
  SlimJson::AddProperty(u"totalDaysOpen", totalDaysOpen);
  return SlimJson::EndSerialization();
}

bool ShopData::ShopState::HasExpired() const {
  const engine::DateTime now = DateWrapper::Now();
  // If the clock is set back to before the stock was made, the stock stays valid and is not rolled
  // again.
  if (now <= dateGenerated) return false;
  // The whole date: the same day and month a year later is another day.
  return now.Date() != dateGenerated.Date();
}

double ShopData::ShopState::RestockSecondsRemaining() const {
  // Stock that has already expired is due now; otherwise midnight is the moment the date test in
  // HasExpired turns true.
  if (HasExpired()) return 0;
  return DateWrapper::GetSecondsUtilMidnight();
}

// ---------------------------------------------------------------- definitions

ShopData ShopData::FromString(std::u16string_view sjson) {
  ShopData shop;
  shop.name = Str(sjson, u"name");
  shop.id = Str(sjson, u"id");
  shop.iconId = Str(sjson, u"iconId");
  // The default of -1 stands for no duration given, and ToString writes the key only for positive
  // values.
  shop.durationDays = SlimJson::ParseInt(sjson, u"durationDays", -1);
  const Texts layouts = RecordTexts(sjson, u"layouts");
  const Texts pools = RecordTexts(sjson, u"permutableEntries");
  const Texts offers = RecordTexts(sjson, u"entries");
  for (const auto& t : layouts) shop.layouts.push_back(std::make_shared<Layout>(Layout::FromString(t)));
  for (const auto& t : pools) shop.permutableEntries.push_back(std::make_shared<PermutableEntry>(PermutableEntry::FromString(t)));
  for (const auto& t : offers) shop.entries.push_back(Entry::FromString(t));
  // The lookups are filled last, when the lists are complete; both then share the same objects.
  Fill(shop.layoutsDict, shop.layouts, layouts);
  Fill(shop.permutableEntriesDict, shop.permutableEntries, pools);
  Fill(shop.entriesDict, shop.entries, offers);
  return shop;
}

std::u16string ShopData::ToString() const {
  // The lists are written, not the lookups, so order and repeated ids survive. The records are
  // finished as text before the outer one begins.
  Texts l, p, e;
  for (const auto& x : layouts) l.push_back(x->ToString());
  for (const auto& x : permutableEntries) p.push_back(x->ToString());
  for (const auto& x : entries) e.push_back(x->ToString());
  SlimJson::WriterCheckpoint checkpoint;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"name", name);
  SlimJson::AddProperty(u"id", id);
  SlimJson::AddProperty(u"iconId", iconId);
  if (durationDays > 0) SlimJson::AddProperty(u"durationDays", durationDays);
  SlimJson::AddProperty(u"layouts", l);
  SlimJson::AddProperty(u"permutableEntries", p);
  SlimJson::AddProperty(u"entries", e);
  return SlimJson::EndSerialization();
}

// An unknown id is logged and answered with the first layout, so a wrong name still gives a
// stocked shop. Null comes back only when the shop has no layouts, and callers must be ready for
// that.
std::shared_ptr<ShopData::Layout> ShopData::GetLayout(std::u16string_view layoutId) const {
  if (const auto it = layoutsDict.find(layoutId); it != layoutsDict.end()) return it->second;
  if (layouts.empty()) {
    Utils::LogError(u"No layouts found");
    return nullptr;
  }
  Utils::LogError(u"Could not find layout with id " + std::u16string(layoutId));
  return layouts.front();
}

int32_t ShopData::GetDateSeed() {
  const engine::DateTime now = DateWrapper::Now();
  // The factor 40 exceeds the longest month, so no two days of one year share a seed. For 5 March
  // 2024 it is 2024 + 120 + 5 = 2149.
  return now.Year() + 40 * now.Month() + now.Day();
}

int32_t ShopData::GetDateBasedRandomRange(int32_t minInclusive, int32_t maxExclusive, bool reusePreviousRngObject) {
  // With reuse, the draw continues the current sequence and keeps its seed. Without it, the
  // generator starts over, which also resets the sequence for later callers that reuse it, so the
  // order of calls affects their numbers.
  if (!rng_ || !reusePreviousRngObject) InitDateBasedRng();
  return rng_->Next(minInclusive, maxExclusive);
}

void ShopData::InitDateBasedRng() {
  rng_ = std::make_unique<engine::SubtractiveRandom>(GetDateSeed());
}

}  // namespace glyphrun
