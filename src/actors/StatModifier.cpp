// The modifier's template fields, lifetime, stat value and the base hooks, each of which applies
// the modifier's item stat when its type matches and passes the value through otherwise.
#include "actors/StatModifier.h"

#include "actors/ActorFields.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/level/RunMath.h"
#include "items/Item.h"
#include "items/ItemFactory.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

using StatType = ItemData::Stat::Type;

// Runs one modifier's lifetime and turns its stat into changes of its holder's values. UpdateTic
// counts towards End, and End destroys the object, which leads to OnDestroy. Each Mod hook that
// returns a number takes a running value and hands it back, changed only when HasStat matches, so
// the results of several modifiers can be chained. Integer hooks add RoundedStat and float hooks
// add ComputeStatValue; both rest on statData, sourceItem and rarity as they stand at the call.
void StatModifier::ReadFields(const engine::TemplateFields& fields) {
  id = fields.String("id", id);
  stacks = fields.Bool("stacks", stacks);
  maxStack = fields.Int("maxStack", maxStack);
  ticDuration = fields.Int("ticDuration", ticDuration);
  cleansable = fields.Bool("cleansable", cleansable);
  isPositiveBuff = fields.Bool("isPositiveBuff", isPositiveBuff);
  customHudSymbol = fields.String("customHudSymbol", customHudSymbol);
  ReadColorField(fields, "customSymbolColor", customSymbolColor);
  // A modifier that bullets copy to their targets carries its stat on the template.
  ActorFields::ReadStat(fields, "statData", statData);
}

// Listeners go first, so their handlers can't run on a modifier being torn down. OnDestroyed is
// raised before the handles and optionals are reset, so its handlers can still read the character,
// the item and the stat.
void StatModifier::OnDestroy() {
  ReleaseListeners();
  OnDestroyed.Raise(this);
  OnEnded.Clear();
  OnDestroyed.Clear();
  abilityData.reset();
  statData.reset();
  sourceItem.reset();
  character.reset();
  rarity.reset();
}

// A null item empties the handle but leaves the element as it was.
void StatModifier::SetSourceItem(Item* item) {
  sourceItem = engine::Handle<Item>(item);
  if (item) element = item->element;
}

void StatModifier::Init() {
  initializationTimestamp = engine::Time::realtimeSinceStartup();
}

void StatModifier::UpdateTic() {
  // A permanent modifier isn't counted at all. With a duration of 3, the third tic ends it.
  if (done || ticDuration < 0) return;
  ElapsedTics = RunMath::Add(ElapsedTics, 1);
  if (ElapsedTics >= ticDuration) End();
}

void StatModifier::End() {
  if (done) return;
  // Set before the event is raised, so a handler that calls End again returns at once and OnEnded
  // isn't raised twice.
  done = true;
  OnEnded.Raise(this);
  engine::World::Get().Destroy(&gameObject());
}

// Negative for a permanent modifier, for example -1 with the default duration, so check
// ticDuration before showing it as time left.
int32_t StatModifier::GetRemainingTics() const {
  return RunMath::Sub(ticDuration, ElapsedTics);
}

float StatModifier::GetPercentComplete() const {
  // Durations below 1, permanent ones included, count as complete, which also avoids dividing by
  // zero. Otherwise the result is a fraction: 30 of 120 tics give 0.25.
  if (ticDuration < 1) return 1;
  return static_cast<float>(ElapsedTics) / static_cast<float>(ticDuration);
}

float StatModifier::ComputeStatValue() const {
  if (!statData) return 0;
  float level = 0;
  const Item* item = sourceItem.get();
  if (item && !statData->rareStatOnly) level = ItemFactory::GetLevelDisplayValueForItem(*item, true);
  if (rarity) {
    const auto bonus = static_cast<float>(rarity->levelBonus());
    // Display level 3 with a bonus of 2 computes at 5, while a rareStatOnly stat computes at 2.
    // Without a rarity, a rareStatOnly stat computes at 0.
    level = statData->rareStatOnly ? bonus : level + bonus;
  }
  return statData->Compute(level, 1);
}

float StatModifier::ComputeStatForSourceItemLevelAndRarity() const {
  if (!statData) return 0;
  // Stays 1 when there is no item, or when a rareStatOnly stat finds no rarity to use;
  // ComputeStatValue starts from 0 instead.
  float level = 1;
  const Item* item = sourceItem.get();
  std::optional<ItemData::Rarity> itemRarity;
  if (item) {
    if (!statData->rareStatOnly)
      level = static_cast<float>(ItemFactory::GetLevelDisplayIntegerForItem(*item));
    // The first rarity wins when the ability applies both. The modifier's own rarity field plays
    // no part here.
    if (abilityData && abilityData->applyRarity && item->rarity()) {
      itemRarity = item->rarity();
    } else if (abilityData && abilityData->applyRarity2 && item->secondRarity()) {
      itemRarity = item->secondRarity();
    }
  }
  if (itemRarity) {
    const auto bonus = static_cast<float>(itemRarity->levelBonus());
    level = statData->rareStatOnly ? bonus : level + bonus;
  }
  return statData->Compute(level, 1);
}

int32_t StatModifier::RoundedStat() const {
  return engine::Mathf::RoundToInt(ComputeStatValue());
}

void StatModifier::ModDamage(Damage& damage, Character* target) {
  if (HasStat(StatType::Damage)) {
    damage.amount = RunMath::Add(damage.amount, RoundedStat());
    return;
  }
  if (!HasStat(StatType::ElementDamage) || !target) return;
  const int32_t v = RoundedStat();
  ItemData::Element own = element;
  // Stone is also the field's default, so the source item's current element is asked before Stone
  // is used.
  if (own == ItemData::Element::Stone) {
    if (const Item* item = sourceItem.get()) own = item->element;
  }
  // The sign picks the side: zero or a bonus looks for the Counters element, a penalty for the
  // CounteredBy one. If the target has that tag, 10 damage with v = -4 becomes 6.
  const ItemData::Element sought = v >= 0 ? ItemData::Counters(own) : ItemData::CounteredBy(own);
  if (target->HasTag(ItemData::NameForElement(sought))) damage.amount = RunMath::Add(damage.amount, v);
}

int32_t StatModifier::ModMaxHealth(int32_t value) {
  return HasStat(StatType::Health) ? RunMath::Add(value, RoundedStat()) : value;
}

int32_t StatModifier::ModAttackSpeed(int32_t value) {
  // Stun replaces the value instead of adding to it, so whatever was added before this modifier is
  // dropped.
  if (HasStat(StatType::Stun)) return -99999;
  return HasStat(StatType::AttackSpeed) ? RunMath::Add(value, RoundedStat()) : value;
}

float StatModifier::ModArmorPerSecond(float value) {
  return HasStat(StatType::ArmorPerSecond) ? value + ComputeStatValue() : value;
}

float StatModifier::ModMaxArmor(float value) {
  return HasStat(StatType::MaxArmor) ? value + ComputeStatValue() : value;
}

int32_t StatModifier::ModMovesPerSecond(int32_t value) {
  if (HasStat(StatType::Stun)) return -99999;
  return HasStat(StatType::TicsPerMove) ? RunMath::Add(value, RoundedStat()) : value;
}

float StatModifier::ModChanceToEvade(float value) {
  return HasStat(StatType::EvadeChance) ? value + ComputeStatValue() : value;
}

float StatModifier::ModChanceToAOE(float value) {
  return HasStat(StatType::AoeChance) ? value + ComputeStatValue() : value;
}

float StatModifier::ModChanceToLifesteal(float value) {
  return HasStat(StatType::LifestealChance) ? value + ComputeStatValue() : value;
}

float StatModifier::ModCriticalChance(float value) {
  return HasStat(StatType::CritChance) ? value + ComputeStatValue() : value;
}

float StatModifier::ModCriticalMultiplier(float value) {
  return HasStat(StatType::CritMult) ? value + ComputeStatValue() : value;
}

int32_t StatModifier::ModRange(int32_t value) {
  return HasStat(StatType::Range) ? RunMath::Add(value, RoundedStat()) : value;
}

float StatModifier::ModChanceToMiss(float value) {
  return HasStat(StatType::ChanceToMiss) ? value + ComputeStatValue() : value;
}

float StatModifier::ModUnmakeResist(float value) {
  return HasStat(StatType::UnmakeResist) ? value + ComputeStatValue() : value;
}

int32_t StatModifier::ModPierceCount(int32_t value) {
  return HasStat(StatType::PierceCount) ? RunMath::Add(value, RoundedStat()) : value;
}

int32_t StatModifier::ModBulletWidth(int32_t value) {
  return HasStat(StatType::BulletCollisionWidth) ? RunMath::Add(value, RoundedStat()) : value;
}

float StatModifier::ModCooldownReduction(float value) {
  return HasStat(StatType::CooldownReduction) ? value + ComputeStatValue() : value;
}

}  // namespace glyphrun
