// Loading the treasure descriptions, resolving drops, the probability display, the loot
// generator and the dated state of the special drops.
#include "items/TreasureFactory.h"

#include <utility>

#include "actors/ActorFields.h"
#include "actors/ActorRun.h"
#include "engine/Assets.h"
#include "engine/Clock.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "events/EventController.h"
#include "events/EventData.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/core/Format.h"
#include "foundation/core/FormatError.h"
#include "foundation/core/NumberParser.h"
#include "foundation/records/Quest.h"
#include "game/level/Level.h"

namespace glyphrun {
namespace {

// A table is 7 entries, none negative; anything else reads as absent.
TreasureFactory::RarityTable ReadRarityTable(const engine::TemplateFields& fields, const char* key,
                                             TreasureFactory::RarityTable current) {
  // A missing key keeps the table passed in, while a table that fails the checks replaces it with
  // an empty one.
  if (!fields.Has(key)) return current;
  TreasureFactory::RarityTable table;
  bool valid = true;
  for (const std::u16string& text : fields.Array(key)) {
    const std::optional<int32_t> value = NumberParser::TryParseInt(text);
    if (!value || *value < 0) valid = false;
    // A bad entry still takes its place as 0, but the table is rejected through the flag.
    table.push_back(value.value_or(0));
  }
  if (valid && table.size() == 7) return table;
  Utils::LogError(u"Treasure factory: the rarity table " + engine::Utf8ToUtf16(key) +
                  u" needs 7 entries of 0 or more; it is left out");
  return {};
}

// The display and the roll agree on which records are chests of their own kind.
bool IsFixedKind(const Data::Treasure& t) {
  // Only these four base chances decide. A record with nothing but a gold or emerald chance, or
  // with per-star parts alone, counts as a fixed kind too.
  return t.chanceCommon == 0 && t.chanceGiant == 0 && t.chanceRare == 0 && t.chanceEpic == 0;
}

// Star levels 1-5 give 1-5, 6-10 give 1-5 again, 0 gives 0 (the remainder keeps the sign).
int32_t StarFactor(int32_t starDifficulty) {
  // The subtraction runs in 64 bits, so the lowest 32-bit value does not overflow.
  return static_cast<int32_t>((static_cast<int64_t>(starDifficulty) - 1) % 5 + 1);
}

const EventData* ActiveEvent() {
  const EventController* events = EventController::instance();
  return events ? events->GetActiveAndStartedEvent() : nullptr;
}

// Reads each record of one array on its own: one that does not read is skipped, and so is a
// repeated id, both reported; the rest loads.
template <class R, class Id>
void ReadEach(const std::optional<std::vector<std::u16string>>& texts, std::optional<std::vector<R>>& records,
              std::map<std::u16string, R, std::less<>>& byId, std::u16string_view what, Id idOf) {
  if (!texts) return;
  // An array that is present but empty gives an empty list; a missing one leaves the list unset.
  records.emplace();
  for (const std::u16string& text : *texts) {
    try {
      R record = R::FromString(text);
      // Records without an id share one key, so the second of them counts as a repeat.
      const std::u16string id = idOf(record);
      // The map takes its copy first; the record is moved into the list only afterwards, and a
      // repeat reaches neither. The first record with an id wins.
      if (!byId.emplace(id, record).second) {
        Utils::LogError(u"Treasure descriptions: the " + std::u16string(what) + u" id " + id +
                        u" is repeated; the later record is skipped");
        continue;
      }
      records->push_back(std::move(record));
    } catch (const FormatError& e) {
      // Only format errors are contained per record; other exceptions leave the loop. The quoted
      // text is cut at 200 characters to keep the log readable.
      Utils::LogError(u"Treasure descriptions: a " + std::u16string(what) + u" record does not read (" +
                      engine::Utf8ToUtf16(e.what()) + u"); skipped: " + text.substr(0, 200));
    }
  }
}

}  // namespace

void TreasureFactory::ReadFields(const engine::TemplateFields& f) {
  ActorFields::ReadPath(f, "treasureDescriptions", treasureDescriptions);
  ActorFields::ReadPath(f, "treasureDrop0", treasureDrop0);
  ActorFields::ReadPath(f, "treasureDrop1", treasureDrop1);
  ActorFields::ReadPath(f, "treasureDrop2", treasureDrop2);
  ActorFields::ReadPath(f, "treasureDrop3", treasureDrop3);
  ActorFields::ReadPath(f, "treasureDrop4", treasureDrop4);
  ActorFields::ReadPath(f, "treasureDropGold", treasureDropGold);
  ActorFields::ReadPath(f, "treasureDropEmerald", treasureDropEmerald);
  ActorFields::ReadPath(f, "treasureDropSkullnata", treasureDropSkullnata);
  ActorFields::ReadPath(f, "treasureDropPrismatic", treasureDropPrismatic);
  ActorFields::ReadPath(f, "treasureDropGlitch", treasureDropGlitch);
  ActorFields::ReadPath(f, "treasureDropGem", treasureDropGem);
  rarityChancesFTUE = ReadRarityTable(f, "rarityChancesFTUE", rarityChancesFTUE);
  rarityChancesHumbleTreasure =
      ReadRarityTable(f, "rarityChancesHumbleTreasure", rarityChancesHumbleTreasure);
  rarityChancesCommonTreasure =
      ReadRarityTable(f, "rarityChancesCommonTreasure", rarityChancesCommonTreasure);
  rarityChancesGiantTreasure = ReadRarityTable(f, "rarityChancesGiantTreasure", rarityChancesGiantTreasure);
  rarityChancesRareTreasure = ReadRarityTable(f, "rarityChancesRareTreasure", rarityChancesRareTreasure);
  rarityChancesEpicTreasure = ReadRarityTable(f, "rarityChancesEpicTreasure", rarityChancesEpicTreasure);
  rarityChancesSkullTreasure = ReadRarityTable(f, "rarityChancesSkullTreasure", rarityChancesSkullTreasure);
  rarityChancesEmeraldTreasure =
      ReadRarityTable(f, "rarityChancesEmeraldTreasure", rarityChancesEmeraldTreasure);
  // uniqueP serves the unique, crystal, gold, hourglass and resonant clay chances; moonP serves
  // the bud alone. Changing uniqueP therefore shifts five chances at once.
  uniqueP.Read(f, "uniqueP");
  moonP.Read(f, "moonP");
  // These weights multiply the hours since a drop's date before the curve is read, so a larger one
  // makes the chance move along its curve faster.
  uniqueCoefficient = f.Float("uniqueCoefficient", uniqueCoefficient);
  goldCoefficient = f.Float("goldCoefficient", goldCoefficient);
  moonbloomBudCoefficient = f.Float("moonbloomBudCoefficient", moonbloomBudCoefficient);
  hourglassCoefficient = f.Float("hourglassCoefficient", hourglassCoefficient);
  resonantClayCoefficient = f.Float("resonantClayCoefficient", resonantClayCoefficient);
}

// The dates are set before Start loads anything, so a timed chance has a date to count from even
// when loading fails.
void TreasureFactory::Awake() {
  InitUniqueDefaultValues();
}

void TreasureFactory::Start() {
  // An exception ends the loading but not the start; whatever was loaded before it stays in use.
  try {
    LoadTreasureData();
  } catch (const std::exception& e) {
    Utils::LogError(std::string("Treasure factory: loading stopped: ") + e.what());
  }
}

// ---- Loading.

void TreasureFactory::LoadTreasureData() {
  // Without a path no descriptions are read, yet the prefabs below are still preloaded.
  if (!treasureDescriptions.empty()) {
    const auto text = engine::Assets::LoadText(treasureDescriptions);
    if (text) {
      LoadTreasureData(engine::Utf8ToUtf16(*text));
    } else {
      Utils::LogError("Treasure factory: could not read " + treasureDescriptions);
    }
  }
  for (const std::string* path : {&treasureDrop0, &treasureDrop1, &treasureDrop2, &treasureDrop3,
                                  &treasureDrop4, &treasureDropGold, &treasureDropEmerald,
                                  &treasureDropSkullnata, &treasureDropPrismatic, &treasureDropGlitch,
                                  &treasureDropGem}) {
    // Preloading covers the drop prefabs whose paths are set.
    if (!path->empty()) Utils::PreloadAsyncPrefab(*path);
  }
}

// Each record is read on its own, so one that does not read is skipped and the rest load; a
// repeated id is reported and skipped, and loading goes on.
void TreasureFactory::LoadTreasureData(std::u16string_view text) {
  // Cleared before anything is parsed: a second load never mixes with the first, and a text that
  // does not read leaves the factory empty.
  treasureData = {};
  treasuresById.clear();
  treasureCollectionsById.clear();
  std::optional<std::vector<std::u16string>> treasures, collections;
  try {
    treasures = SlimJson::ParseArray(text, u"treasures");
    // Both arrays are parsed before any record is taken over, so a fault in either one leaves both
    // maps empty.
    collections = SlimJson::ParseArray(text, u"dropCollections");
  } catch (const FormatError& e) {
    Utils::LogError(u"Treasure descriptions do not read: " + engine::Utf8ToUtf16(e.what()));
    return;
  }
  ReadEach<Data::Treasure>(treasures, treasureData.treasures, treasuresById, u"treasure",
                           [](const Data::Treasure& t) { return t.id.value_or(u""); });
  ReadEach<Data::TreasureDropCollection>(
      collections, treasureData.dropCollections, treasureCollectionsById, u"drop collection",
      [](const Data::TreasureDropCollection& c) { return c.collectionId.value_or(u""); });
}

// ---- Dated state.

void TreasureFactory::InitUniqueDefaultValues() {
  const engine::DateTime now = DateWrapper::Now();
  // Dates in the past give each drop a head start: 5 days count as 120 hours in EvalTimed. The bud
  // starts at now and so begins with none.
  uniqueDate = now.AddDays(-5);
  crystalDate = now.AddDays(-5);
  goldDate = now.AddDays(-15);
  moonbloomBudDate = now;
  hourglassDate = now.AddDays(-20);
  resonantClayDate = now.AddDays(-9);
}

// Not the same values as the first defaults: here the bud, hourglass and resonant clay are each
// put 15 days back. Parse starts from these.
void TreasureFactory::ClearProgress() {
  const engine::DateTime now = DateWrapper::Now();
  uniqueDate = now.AddDays(-5);
  crystalDate = now.AddDays(-5);
  goldDate = now.AddDays(-15);
  moonbloomBudDate = now.AddDays(-15);
  hourglassDate = now.AddDays(-15);
  resonantClayDate = now.AddDays(-15);
}

namespace {

// The single list of dates and their keys, shared by Serialize and Parse so the two cannot drift
// apart. The keys are part of the save: a renamed one is no longer found, and its date then keeps
// the cleared value.
template <class F>
void ForEachDate(TreasureFactory& f, F&& fn) {
  fn(u"uniqueDate", f.uniqueDate);
  fn(u"crystalDate", f.crystalDate);
  fn(u"goldDate", f.goldDate);
  fn(u"moonbloomBudDate", f.moonbloomBudDate);
  fn(u"hourglassDate", f.hourglassDate);
  fn(u"resonantClayDate", f.resonantClayDate);
}

}  // namespace

std::u16string TreasureFactory::Serialize() const {
  SlimJson::BeginSerialization();
  if (UNIQUE_ENABLED) {
    // The cast only lets the shared walker accept a const object; the callback takes each date as
    // const and writes none.
    ForEachDate(
        const_cast<TreasureFactory&>(*this),
        [](std::u16string_view key, const engine::DateTime& date) { SlimJson::AddProperty(key, date); });
  }
  return SlimJson::EndSerialization();
}

void TreasureFactory::Parse(const std::optional<std::u16string>& sjson) {
  // Runs first, so without a record, or for a key the record lacks, the cleared dates stand
  // instead of those from earlier play.
  ClearProgress();
  if (!sjson) return;
  ForEachDate(*this, [&sjson](std::u16string_view key, engine::DateTime& date) {
    // The guard sits inside the walk: one unreadable date is reported and the others are still
    // read.
    try {
      const std::optional<std::u16string> text = SlimJson::Parse(*sjson, key);
      // Assigned only once the parse has succeeded, so a throw leaves the cleared date untouched.
      if (text) date = SlimJson::ParseDateTime(*text);
    } catch (const std::exception& e) {
      Utils::LogError(u"treasure_factory: " + std::u16string(key) + u" does not read (" +
                      engine::Utf8ToUtf16(e.what()) + u"); it keeps its cleared value");
    }
  });
}

// ---- The loot generator.

engine::IRandom& TreasureFactory::LootRandom() {
  // The generator is made at the first draw unless one was set before. It is shared by the rolls
  // and the timed chances, so an added or removed draw shifts the results of a seeded run from
  // there on.
  if (!random_) {
    const int64_t ticks = engine::Clock::Get().LocalNow().Ticks();
    // The mask keeps the low 31 bits, so the seed fits an int and is not negative.
    random_ = std::make_unique<engine::SubtractiveRandom>(static_cast<int>(ticks & 0x7fffffff));
  }
  return *random_;
}

void TreasureFactory::SetSeed(int32_t seed) {
  // Replaces the generator, so the same seed starts the same sequence again.
  random_ = std::make_unique<engine::SubtractiveRandom>(seed);
}

void TreasureFactory::SetRandom(std::unique_ptr<engine::IRandom> randomObj) {
  // Takes ownership. A null pointer acts like ResetRandom: the next draw makes a clock-seeded
  // generator.
  random_ = std::move(randomObj);
}

void TreasureFactory::ResetRandom() {
  random_.reset();
}

bool TreasureFactory::RNG(double chance) {
  // For draws from 0 up to but not including 1, a chance of 0 never passes and a chance of 1 does
  // so on every draw; 0.25 passes from 0.75 up. A draw is used up even when the chance is 0.
  return LootRandom().NextDouble() >= 1 - chance;
}

// ---- Drops.

std::u16string TreasureFactory::RunningQuestId() const {
  // Empty outside a level, or in one without quest data.
  const Level* level = ActorRun::TheLevel();
  return level && level->questData ? level->questData->id.value_or(u"") : std::u16string();
}

std::optional<Data::Treasure> TreasureFactory::GetTreasureWithId(std::u16string_view treasureId) {
  const Level* level = ActorRun::TheLevel();
  // Without a quest the stars are 0, which makes the star factor 0 and drops the per-star parts of
  // the chances.
  const int32_t stars = level && level->questData ? level->questData->level : 0;
  // The empty quest id makes the roll look up the running quest itself.
  return GetTreasureWithId(treasureId, stars, u"");
}

std::optional<Data::Treasure> TreasureFactory::GetTreasureWithId(std::u16string_view treasureId,
                                                                 int32_t starDifficulty,
                                                                 std::u16string_view questId) {
  return ResolveTreasure(treasureId, starDifficulty, questId);
}

std::optional<Data::Treasure> TreasureFactory::ResolveTreasure(std::u16string_view treasureId,
                                                               int32_t starDifficulty,
                                                               std::u16string_view questId) {
  std::u16string id(treasureId);
  // A collection whose drops lead back to it would be walked for ever.
  for (int32_t depth = 0;; ++depth) {
    // Collections are looked up before treasures, so an id that names both is walked as a
    // collection.
    const auto collection = treasureCollectionsById.find(id);
    if (collection == treasureCollectionsById.end()) break;
    if (depth >= MAX_COLLECTION_DEPTH) {
      Utils::LogError(u"Treasure collection " + std::u16string(treasureId) + u" nests deeper than " +
                      ToText(MAX_COLLECTION_DEPTH) + u" collections (a cycle?); it gives nothing");
      return std::nullopt;
    }
    const std::vector<Data::TreasureDrop> drops =
        collection->second.drops.value_or(std::vector<Data::TreasureDrop>{});
    int64_t sum = 0;
    // Negative weights count as 0, here and in the walk below. The sum is built in 64 bits and
    // then capped, because Next takes an int.
    for (const Data::TreasureDrop& d : drops) sum += std::max(0, d.incidence);
    sum = std::min<int64_t>(sum, INT32_MAX);
    int32_t r = LootRandom().Next(0, static_cast<int>(sum));
    const Data::TreasureDrop* taken = nullptr;
    for (const Data::TreasureDrop& d : drops) {
      // Walks the weights until the draw falls inside one. With weights 3, 5, 2 and a draw of 4,
      // the first is passed and leaves 1, and the second is taken because 5 > 1. A weight of 0 is
      // not taken.
      if (d.incidence > r) {
        taken = &d;
        break;
      }
      r -= std::max(0, d.incidence);
    }
    // Reached when the collection has no drops or none with a weight above 0.
    if (!taken) {
      Utils::LogError(u"Could not find treasure with id " + id);
      return std::nullopt;
    }
    // Kept for the message, since id is overwritten next.
    const std::u16string collectionId = id;
    id = taken->treasureId.value_or(u"");
    // The drop has to name a treasure record, even when a collection bears the same id and the
    // loop goes on to walk that.
    if (!treasuresById.contains(id)) {
      Utils::LogError(u"Could not find treasure with id = " + id + u" from collection " + collectionId);
      return std::nullopt;
    }
  }
  const auto record = treasuresById.find(id);
  if (record == treasuresById.end()) {
    Utils::LogError(u"Could not find treasure with id " + id);
    return std::nullopt;
  }
  // A record that lists its items is returned as it stands, with no type roll and no further draw.
  if (record->second.items && !record->second.items->empty()) return record->second;
  return MakeRandomTreasureType(record->second, starDifficulty, questId);
}

Data::Treasure TreasureFactory::MakeRandomTreasureType(const Data::Treasure& t, int32_t starDifficulty,
                                                       std::u16string_view questId) {
  using K = TreasureItem::Type;
  // Per-star chances grow with this factor: at 7 stars it is 2, so a base of 0.1 with 0.02 per
  // star gives 0.14.
  const auto s = static_cast<float>(StarFactor(starDifficulty));
  // The result is built fresh and takes over only the id; type and items are filled in below, and
  // the stored record is not changed.
  Data::Treasure result;
  result.id = t.id;
  std::vector<ItemData::Element> elements;
  // The list takes precedence over the single element. Stone as the single element means no
  // choice, and the list passed on stays empty.
  if (t.elements) {
    elements = *t.elements;
  } else if (t.element != ItemData::Element::Stone) {
    elements.push_back(t.element);
  }
  // A record without common, giant, rare and epic chances is a chest of its own kind, as the
  // probability display shows it; rolling it would make every such record humble.
  if (IsFixedKind(t)) {
    result.type = t.type;
    result.items = MakeShopTreasureData(u"mushroom_shop", result.type, elements);
    return result;
  }
  // One draw decides both the gold test and the bands below.
  double r = LootRandom().NextDouble();
  // EvalGold makes a draw of its own, and only when the first part passes. When its timed chance
  // fails, the same r goes on to the bands.
  if (r < t.chanceGold + t.chanceGoldPerStar * s && EvalGold()) {
    result.type = K::Gold;
    // Gold holds a single default entry instead of contents from the shop.
    result.items = std::vector<Data::ItemInTreasure>{Data::ItemInTreasure{}};
    return result;
  }
  std::u16string quest(questId);
  if (quest.empty()) quest = RunningQuestId();
  // Done after the gold test, so an event does not touch gold. A coefficient of 2 turns 0.3 into
  // 0.15, which widens the bands at the low end, where the first kinds of the list sit.
  if (!quest.empty()) r /= GetEventCoeficient(quest);
  const std::pair<K, float> bands[] = {{K::Emerald, t.chanceEmerald + t.chanceEmeraldPerStar * s},
                                       {K::Epic, t.chanceEpic + t.chanceEpicPerStar * s},
                                       {K::Rare, t.chanceRare + t.chanceRarePerStar * s},
                                       {K::Giant, t.chanceGiant + t.chanceGiantPerStar * s},
                                       {K::Common, t.chanceCommon + t.chanceCommonPerStar * s}};
  // Stays when the draw passes the bands, so humble gets the remainder.
  result.type = K::Humble;
  for (const auto& [kind, chance] : bands) {
    // Each miss takes that band's width off the draw. With emerald 0.05, epic 0.1 and r = 0.12,
    // emerald fails and leaves 0.07, which lies within epic. The order of the list is therefore
    // part of the result.
    if (chance >= r) {
      result.type = kind;
      break;
    }
    r -= chance;
  }
  result.items = MakeShopTreasureData(u"mushroom_shop", result.type, elements);
  return result;
}

float TreasureFactory::GetEventCoeficient(std::u16string_view questId) const {
  const EventData* event = ActiveEvent();
  // A factory weight of 0 would divide by zero: then the event boosts nothing.
  if (!event || !(event->uniqueCoeficient > 0) || !event->qualityOverQuantity ||
      event->uniqueLocation != questId || !(uniqueCoefficient > 0)) {
    return 1;
  }
  // The event's weight relative to the factory's: 3 against 1.5 gives 2. The location must equal
  // the quest id exactly, whereas EvalUnique accepts a prefix.
  return event->uniqueCoeficient / uniqueCoefficient;
}

TreasureFactory::Probabilities TreasureFactory::GetTreasureProbabilities(std::u16string_view treasureId,
                                                                         int32_t starDifficulty,
                                                                         std::u16string_view questId) const {
  bool cycle = false;
  // The flag is passed down the recursion by reference, so the error is reported once here with
  // the id asked for, not at every level.
  Probabilities p = ProbabilitiesOf(treasureId, starDifficulty, questId, 0, cycle);
  if (cycle) {
    Utils::LogError(u"Treasure collection " + std::u16string(treasureId) + u" nests deeper than " +
                    ToText(MAX_COLLECTION_DEPTH) + u" collections (a cycle?); it has no probabilities");
    p = {};
  }
  return p;
}

TreasureFactory::Probabilities TreasureFactory::ProbabilitiesOf(std::u16string_view treasureId,
                                                                int32_t starDifficulty,
                                                                std::u16string_view questId, int32_t depth,
                                                                bool& cycle) const {
  Probabilities p{};
  // Collections are counted from depth 0 as in ResolveTreasure, so both use the same limit.
  if (depth > MAX_COLLECTION_DEPTH) {
    cycle = true;
    return p;
  }
  if (const auto c = treasureCollectionsById.find(treasureId); c != treasureCollectionsById.end()) {
    const std::vector<Data::TreasureDrop> drops = c->second.drops.value_or(std::vector<Data::TreasureDrop>{});
    float sum = 0;
    for (const Data::TreasureDrop& d : drops) sum += static_cast<float>(d.incidence);
    // Guards the division below: without a positive total the slots stay 0.
    if (!(sum > 0)) return p;
    for (const Data::TreasureDrop& d : drops) {
      const Probabilities q =
          ProbabilitiesOf(d.treasureId.value_or(u""), starDifficulty, questId, depth + 1, cycle);
      // Unwinds at once; otherwise a collection with several drops leading back to it would branch
      // again at each level.
      if (cycle) return {};
      // Each drop adds its own probabilities, scaled by its share: weights 3 and 1 contribute 0.75
      // and 0.25 of theirs.
      for (size_t i = 0; i < p.size(); ++i) p[i] += q[i] * static_cast<float>(d.incidence) / sum;
    }
    return p;
  }
  const auto record = treasuresById.find(treasureId);
  // An unknown id gives zeros without a message, unlike the roll, which logs it.
  if (record == treasuresById.end()) return p;
  const Data::Treasure& t = record->second;
  if (IsFixedKind(t)) {
    // Ties each kind to its slot in the result; the assignments further down use the same numbers.
    // A kind that is not listed leaves the slots at 0.
    static constexpr std::pair<TreasureItem::Type, size_t> slots[] = {
        {TreasureItem::Type::Humble, 0},   {TreasureItem::Type::Common, 1},   {TreasureItem::Type::Giant, 2},
        {TreasureItem::Type::Rare, 3},     {TreasureItem::Type::Epic, 4},     {TreasureItem::Type::Gold, 5},
        {TreasureItem::Type::Emerald, 6},  {TreasureItem::Type::Sapphire, 7}, {TreasureItem::Type::Ruby, 8},
        {TreasureItem::Type::Skullnata, 9}};
    for (const auto& [kind, slot] : slots) {
      if (kind == t.type) p[slot] = 1;
    }
    return p;
  }
  const auto s = static_cast<float>(StarFactor(starDifficulty));
  p[1] = t.chanceCommon + t.chanceCommonPerStar * s;
  p[2] = t.chanceGiant + t.chanceGiantPerStar * s;
  p[3] = t.chanceRare + t.chanceRarePerStar * s;
  p[4] = t.chanceEpic + t.chanceEpicPerStar * s;
  p[5] = t.chanceGold + t.chanceGoldPerStar * s;
  p[6] = t.chanceEmerald + t.chanceEmeraldPerStar * s;
  p[7] = t.chanceSapphire + t.chanceSapphirePerStar * s;
  p[8] = t.chanceRuby + t.chanceRubyPerStar * s;
  // Humble is what the others leave: common 0.3 and rare 0.1 alone give 0.6. Slot 9 is not
  // subtracted, as only a fixed kind fills it.
  p[0] = 1;
  for (size_t i = 1; i <= 8; ++i) p[0] -= p[i];
  const float c = GetEventCoeficient(questId);
  // At 1 or below the chances are shown without a shift.
  if (c > 1) {
    const Probabilities before = p;
    float total = 0;
    float surplus = 0;
    // Goes from the highest slot down and scales slots while their unscaled total stays within 1 /
    // c, so the scaled part cannot exceed 1. With c = 2, humble 0.6, common 0.3 and rare 0.1, rare
    // becomes 0.2 and common 0.6; humble would bring the total to 1, above 0.5, and ends the loop.
    for (size_t i = p.size(); i-- > 0;) {
      total += before[i];
      if (total > 1 / c) break;
      p[i] = before[i] * c;
      surplus += p[i] - before[i];
    }
    // Takes the added amount back from the lowest slots so the sum is kept. In the example the
    // surplus is 0.4 and humble falls from 0.6 to 0.2; a slot no larger than the surplus is
    // emptied and the rest comes from the next.
    for (float& slot : p) {
      if (slot <= surplus) {
        surplus -= slot;
        slot = 0;
      } else {
        slot -= surplus;
        break;
      }
    }
  }
  return p;
}

// ---- Timed chances.

bool TreasureFactory::EvalTimed(float weight, const engine::Curve& curve,
                                const engine::DateTime& date) const {
  // The curve turns weighted hours into a chance: a date 5 days back with weight 0.5 reads it at
  // 60. Neither this nor its callers move the date, so asking again soon gives nearly the same
  // chance.
  const double hours = (DateWrapper::Now() - date).TotalHours();
  return RNG(curve.Evaluate(static_cast<float>(weight * hours)));
}

bool TreasureFactory::EvalUnique() const {
  // Returns before any draw is made.
  if (!UNIQUE_ENABLED) return false;
  float weight = uniqueCoefficient;
  if (const EventData* event = ActiveEvent(); event && event->uniqueCoeficient > 0) {
    const std::u16string running = RunningQuestId();
    // An event without a location applies everywhere; otherwise the running quest's id must start
    // with it. The event's weight then replaces the factory's, it is not multiplied with it.
    if (event->uniqueLocation.empty() || running.starts_with(event->uniqueLocation))
      weight = event->uniqueCoeficient;
  }
  return EvalTimed(weight, uniqueP, uniqueDate);
}

bool TreasureFactory::EvalCrystal() const {
  // Same weight and curve as the unique drop but its own date, and events do not change it.
  return EvalTimed(uniqueCoefficient, uniqueP, crystalDate);
}

bool TreasureFactory::EvalGold() const {
  // Asked by MakeRandomTreasureType once its draw is already below the gold chance, so gold has to
  // pass both.
  return EvalTimed(goldCoefficient, uniqueP, goldDate);
}

bool TreasureFactory::EvaluateMoonbloomBud() const {
  // The one timed chance read from moonP.
  return EvalTimed(moonbloomBudCoefficient, moonP, moonbloomBudDate);
}

bool TreasureFactory::EvaluateHourglass() const {
  return EvalTimed(hourglassCoefficient, uniqueP, hourglassDate);
}

bool TreasureFactory::EvaluateResonantClay() const {
  return EvalTimed(resonantClayCoefficient, uniqueP, resonantClayDate);
}

}  // namespace glyphrun
