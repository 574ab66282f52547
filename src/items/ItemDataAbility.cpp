// Ability and stat definitions: their record texts, the stat formula by display level, the
// description text with its place-holders, and the runestone record.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actors/DataHeavyStat.h"
#include "engine/Random.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "items/Item.h"
#include "items/ItemData.h"
#include "items/ItemFactory.h"

namespace glyphrun {

using Ability = ItemData::Ability;
using Stat = ItemData::Stat;

namespace {

// Reads and writes the records of stats, abilities and runestones, and turns an ability into the
// text shown for an item. A description flows from GetDescription through
// ComputeDescriptionStatValue, which picks the level, to Stat::Compute, which turns that level
// into a number. ReplaceAll then puts the number and the other texts into the place-holders. The
// ToString methods share SlimJson's serialization state, so every begin needs its matching end.
void ReplaceAll(std::u16string& text, std::u16string_view find, std::u16string_view with) {
  // An empty search text matches at every position, so without this return the loop would not end.
  if (find.empty()) return;
  // The search resumes after the inserted text, so a replacement that contains the place-holder is
  // not expanded again.
  for (size_t at = text.find(find); at != std::u16string::npos; at = text.find(find, at + with.size())) {
    text.replace(at, find.size(), with);
  }
}

// A missing key gives a null pointer, which stays distinct from a list that is present but empty.
// The vector is const because clones of an ability share it.
Ability::Strings SharedArray(std::u16string_view sjson, std::u16string_view key) {
  auto values = SlimJson::ParseArray(sjson, key);
  if (!values) return nullptr;
  return std::make_shared<const std::vector<std::u16string>>(std::move(*values));
}

void AddIfPresent(std::u16string_view key, const std::optional<std::u16string>& value) {
  if (value) SlimJson::AddProperty(key, std::u16string_view(*value));
}

void AddIfPresent(std::u16string_view key, const Ability::Strings& values) {
  if (values) SlimJson::AddProperty(key, *values);
}

}  // namespace

// ---- Stat.

float Stat::Compute(float itemDisplayLevel, float resultMultiplier) const {
  const float maxLevel = static_cast<float>(ItemFactory::MAX_DISPLAY_LEVEL + ItemFactory::MAX_ENCHANTMENT);
  // Rounding goes to the nearest even number on a half, so 2.5 becomes 2 and 3.5 becomes 4. Only
  // the top is limited; a negative level passes through.
  const float level = std::min(std::nearbyint(itemDisplayLevel), maxLevel);
  // A data-heavy stat replaces the whole formula: baseValue, levelMult, floorResult and minValue
  // have no effect on it.
  if (dataHeavyStat) return dataHeavyStat->Compute(static_cast<int32_t>(level)) * resultMultiplier;
  float v = (baseValue + levelMult * level) * resultMultiplier;
  // Truncation goes towards zero, so 6.5 becomes 6 and -2.5 becomes -2. It comes before the
  // minValue limit, so a fractional minValue can still be the result.
  if (floorResult) v = std::trunc(v);
  // minValue is a floor for growing stats and a ceiling for shrinking ones.
  if (levelMult <= 0 && v < 0) return std::min(v, minValue);
  // With baseValue 0, levelMult 0.5, minValue 1 and multiplier 1, level 1 gives 0.5, raised to 1,
  // and level 4 gives 2. The branch above mirrors this for negative values: baseValue -1,
  // levelMult -0.5 and minValue -2 give -2 at level 1 (from -1.5) and -3 at level 4.
  return std::max(v, minValue);
}

// Looks for the first custom parameter that starts with '@' and uses the rest of it, with the item
// id, to find the table. Later '@' parameters are ignored, and without one the pointer keeps its
// value. The pointer is not owned and not part of the record text, so a stat read from text needs
// this call before Compute can use the table.
void Stat::TryInitDataHeavyStat(std::u16string_view itemId) {
  if (!customParams) return;
  for (const std::u16string& param : *customParams) {
    if (!param.empty() && param.front() == u'@') {
      dataHeavyStat = DataHeavyStatController::Find(itemId, std::u16string_view(param).substr(1));
      return;
    }
  }
}

// Starts from a default Stat but overwrites every parsed field, so the reader's defaults win: a
// record without the keys has no prefab, computeEvenIfRareOnly false and canBeEnchanted true,
// unlike a stat made in code.
Stat Stat::FromString(std::u16string_view sjson) {
  Stat s;
  s.type = SlimJson::ParseEnum<Type>(sjson, u"type");
  s.prefab = SlimJson::Parse(sjson, u"prefab");
  s.rareStatOnly = SlimJson::ParseBool(sjson, u"rareStatOnly", false);
  s.computeEvenIfRareOnly = SlimJson::ParseBool(sjson, u"computeEvenIfRareOnly", false);
  s.canBeEnchanted = SlimJson::ParseBool(sjson, u"canBeEnchanted", true);
  s.baseValue = SlimJson::ParseFloat(sjson, u"baseValue", 0);
  s.levelMult = SlimJson::ParseFloat(sjson, u"levelMult", 0);
  s.minValue = SlimJson::ParseFloat(sjson, u"minValue", 0);
  s.floorResult = SlimJson::ParseBool(sjson, u"floorResult", false);
  s.customParams = SlimJson::ParseArray(sjson, u"customParams");
  return s;
}

std::u16string Stat::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"type", std::u16string_view(EnumToName(type)));
  AddIfPresent(u"prefab", prefab);
  SlimJson::AddProperty(u"rareStatOnly", rareStatOnly);
  if (!computeEvenIfRareOnly) SlimJson::AddProperty(u"computeEvenIfRareOnly", false);
  // Written only when false, because the reader takes a missing key as true.
  if (!canBeEnchanted) SlimJson::AddProperty(u"canBeEnchanted", false);
  SlimJson::AddProperty(u"baseValue", baseValue);
  SlimJson::AddProperty(u"levelMult", levelMult);
  SlimJson::AddProperty(u"minValue", minValue);
  SlimJson::AddProperty(u"floorResult", floorResult);
  if (customParams) SlimJson::AddProperty(u"customParams", *customParams);
  return SlimJson::EndSerialization();
}

// ---- Ability.

Ability Ability::Clone() const {
  Ability copy = *this;
  // The plain copy above would leave both abilities pointing at one sub-ability, so a change to
  // the clone's would show in the master. The recursion ends at the first ability without a
  // sub-ability, so the chain must not loop.
  if (subAbility) copy.subAbility = std::make_shared<Ability>(subAbility->Clone());
  return copy;
}

// Fills an ability from its record; missing optional texts and lists stay empty. The sub-ability,
// modifierIdOverride and both rarity flags are not read here and keep their member defaults.
Ability Ability::FromString(std::u16string_view sjson) {
  Ability a;
  a.id = SlimJson::Parse(sjson, u"id", u"");
  a.abbreviation = SlimJson::Parse(sjson, u"abbreviation");
  a.sibling = SlimJson::Parse(sjson, u"sibling");
  a.applyWhen = SlimJson::ParseEnum<ApplyWhen>(sjson, u"applyWhen");
  a.applyTo = SlimJson::ParseEnum<ApplyTo>(sjson, u"applyTo");
  a.applySubAbility = SlimJson::ParseBool(sjson, u"applySubAbility", false);
  a.items = SharedArray(sjson, u"items");
  a.elements = SharedArray(sjson, u"elements");
  a.combinatorySubAbilities = SharedArray(sjson, u"combinatorySubAbilities");
  a.description = SlimJson::Parse(sjson, u"description");
  if (const auto stat = SlimJson::Parse(sjson, u"stat")) a.stat = Stat::FromString(*stat);
  a.subAbilityStatMult = SlimJson::ParseFloat(sjson, u"subAbilityStatMult", 1);
  a.canBeEnchanted = SlimJson::ParseBool(sjson, u"canBeEnchanted", true);
  return a;
}

std::u16string Ability::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", std::u16string_view(id));
  AddIfPresent(u"abbreviation", abbreviation);
  AddIfPresent(u"sibling", sibling);
  SlimJson::AddProperty(u"applyWhen", std::u16string_view(EnumToName(applyWhen)));
  SlimJson::AddProperty(u"applyTo", std::u16string_view(EnumToName(applyTo)));
  SlimJson::AddProperty(u"applySubAbility", applySubAbility);
  AddIfPresent(u"items", items);
  AddIfPresent(u"elements", elements);
  AddIfPresent(u"combinatorySubAbilities", combinatorySubAbilities);
  AddIfPresent(u"description", description);
  // The stat's text is built while the ability's record is still open, so its begin and end nest
  // inside this one. The inner record is finished before its text is added to the outer one.
  if (stat) SlimJson::AddProperty(u"stat", std::u16string_view(stat->ToString()));
  SlimJson::AddProperty(u"subAbilityStatMult", subAbilityStatMult);
  if (!canBeEnchanted) SlimJson::AddProperty(u"canBeEnchanted", false);
  if (applyRarity) SlimJson::AddProperty(u"applyRarity", true);
  if (applyRarity2) SlimJson::AddProperty(u"applyRarity2", true);
  return SlimJson::EndSerialization();
}

// Picks the level the shown number is based on. At display level 10 with a bonus of 5, an ability
// tied to an enchantment uses level 15, or just 5 if the stat is rareStatOnly. The first
// enchantment goes before the second when both flags are set and it exists.
float Ability::ComputeDescriptionStatValue(const Item& parentItem, float statMultiplier) const {
  if (!stat) return 0;
  float level = ItemFactory::GetLevelDisplayValueForItem(parentItem, true);
  if (applyRarity && parentItem.rarity()) {
    const auto bonus = static_cast<float>(parentItem.rarity()->levelBonus());
    level = stat->rareStatOnly ? bonus : level + bonus;
  } else if (applyRarity2) {
    if (parentItem.secondRarity()) {
      const auto bonus = static_cast<float>(parentItem.secondRarity()->levelBonus());
      level = stat->rareStatOnly ? bonus : level + bonus;
    }
  } else if (!applyRarity && stat->rareStatOnly) {
    // A rare-only stat tied to no enchantment is computed at level 0, which leaves its base value
    // and limits rather than a plain zero.
    level = 0;
  }
  return stat->Compute(level, statMultiplier);
}

std::u16string Ability::GetDescription(const Item& parentItem, float statMultiplier,
                                       std::optional<float> statValueOverride) const {
  // Without a description the bare id is returned, with no place-holders filled and no
  // abbreviation added.
  if (!description) return id;
  std::u16string text = Te::xt(*description);
  // An override wins over the computed value, and works even without a stat; with neither, the
  // text shows "?". The argument of value_or is evaluated in any case, so the computation runs
  // even when its result is dropped.
  const std::u16string statText =
      stat || statValueOverride
          ? Format(u"{0:0.##}", statValueOverride.value_or(
                                    stat ? ComputeDescriptionStatValue(parentItem, statMultiplier) : 0.0f))
          : std::u16string(u"?");
  ReplaceAll(text, u"<stat>", statText);
  const ItemData::Element element = parentItem.element;
  // For a Fire item, "<element+1>" becomes the text for Ice, which Fire counters, and
  // "<element-1>" the text for AEther, which counters Fire. Stone has no counterpart, so both show
  // "?".
  if (element != ItemData::Element::Stone) {
    ReplaceAll(text, u"<element+1>", Te::xt(ItemData::ReplacementTidForElement(ItemData::Counters(element))));
    ReplaceAll(text, u"<element-1>",
               Te::xt(ItemData::ReplacementTidForElement(ItemData::CounteredBy(element))));
  } else {
    ReplaceAll(text, u"<element+1>", u"?");
    ReplaceAll(text, u"<element-1>", u"?");
  }
  // The sub-ability fills its own place-holders first, using this ability's subAbilityStatMult and
  // no override, so the caller's multiplier and override don't reach it. Without a sub-ability the
  // place-holder is removed.
  ReplaceAll(text, u"<sub_ability>",
             subAbility ? subAbility->GetDescription(parentItem, subAbilityStatMult, std::nullopt) : u"");
  if (abbreviation && !abbreviation->empty()) text += u"(" + *abbreviation + u")";
  return text;
}

// ---- Runestone info.

ItemData::RunestoneInfo ItemData::RunestoneInfo::Clone() const {
  RunestoneInfo copy;
  copy.element = element;
  // Uses Rarity's own Clone, which clamps the bonus and leaves out the selected ability indices; a
  // plain copy would carry them along.
  if (rarity) copy.rarity = rarity->Clone();
  copy.selectedAbilitiesSeed = selectedAbilitiesSeed;
  return copy;
}

void ItemData::RunestoneInfo::Roll(int32_t rngSeed) {
  if (rarity) rarity->Roll(rngSeed);
  // A seed of 0 or more makes the roll repeatable. A negative one is passed on as it is to the
  // rarity, while this generator takes a fresh seed from the shared source.
  engine::SubtractiveRandom rng(rngSeed >= 0 ? rngSeed : engine::EngineRandom::Shared().Next());
  // The upper bound is exclusive, so the result lies in 0 to 999998.
  selectedAbilitiesSeed = rng.Next(0, Rarity::MAX_STAT_SEED);
}

ItemData::RunestoneInfo ItemData::RunestoneInfo::FromString(std::u16string_view sjson) {
  RunestoneInfo info;
  info.element = SlimJson::ParseEnum<Element>(sjson, u"element");
  if (const auto rarityText = SlimJson::Parse(sjson, u"rarity"))
    info.rarity = Rarity::FromString(*rarityText);
  info.selectedAbilitiesSeed = SlimJson::ParseInt(sjson, u"selectedAbilitiesSeed", 0);
  return info;
}

std::u16string ItemData::RunestoneInfo::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"element", std::u16string_view(EnumToName(element)));
  if (rarity) SlimJson::AddProperty(u"rarity", std::u16string_view(rarity->ToString()));
  SlimJson::AddProperty(u"selectedAbilitiesSeed", selectedAbilitiesSeed);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun
