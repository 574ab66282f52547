// The level the chance is computed at, the roll and the heal.
#include "actors/HealWhenHitStatMod.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "game/level/Level.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

// Turns damage taken by the bearer into a chance of healing. Init listens to the event shared by
// all characters, so the handler first sorts out hits on others and hits without a living
// attacker. It then asks ComputeChance for a percentage, rolls against it and heals the bearer in
// its own name.
void HealWhenHitStatMod::ReadFields(const engine::TemplateFields& fields) {
  StatModifier::ReadFields(fields);
  baseHealAmount = fields.Int("baseHealAmount", baseHealAmount);
}

void HealWhenHitStatMod::Init() {
  StatModifier::Init();
  Listen(Character::OnCharacterTookDamage,
         [this](Character* c, const Damage& d) { HandleCharacterTookDamage(c, d); });
}

void HealWhenHitStatMod::End() {
  ReleaseListeners();
  StatModifier::End();
}

float HealWhenHitStatMod::ComputeChance() const {
  const ItemData::Stat* s = abilityData && abilityData->stat ? &*abilityData->stat : nullptr;
  if (!s && statData) s = &*statData;
  if (!s) return 0;
  const Item* item = sourceItem.get();
  float level = item ? static_cast<float>(ItemFactory::GetLevelDisplayIntegerForItem(*item)) : 0.0f;
  const bool first = abilityData && abilityData->applyRarity;
  const bool second = abilityData && abilityData->applyRarity2;
  // A rarity's bonus adds to the item's level, or replaces it when the stat is rareStatOnly: level
  // 10 with a bonus of 3 gives 13, or just 3.
  if (first && item && item->rarity()) {
    const auto bonus = static_cast<float>(item->rarity()->levelBonus());
    level = s->rareStatOnly ? bonus : level + bonus;
  } else if (!first && s->rareStatOnly) {
    level = 0;
  } else if (second) {
    if (item && item->secondRarity()) {
      const auto bonus = static_cast<float>(item->secondRarity()->levelBonus());
      level = s->rareStatOnly ? bonus : level + bonus;
    }
  } else if (s->rareStatOnly) {
    level = 0;
  }
  return s->Compute(level, 1);
}

void HealWhenHitStatMod::HandleCharacterTookDamage(Character* c, const Damage& dmg) {
  Character* bearer = character.get();
  const Character* attacker = dmg.Owner.get();
  if (!bearer || c != bearer || !attacker || !attacker->Alive()) return;
  const float p = ComputeChance();
  if (!(p > 0)) return;
  // The roll comes after the zero test, so a hit that cannot heal draws no number from the level's
  // generator.
  const auto r = static_cast<float>(Level::RNG().NextDouble() * 100.0);
  if (!(r < p)) return;
  int32_t amount = baseHealAmount;
  // At a chance of 150 and a base of 2, a roll of 30 is below 50 and adds 0.6 rounded up, for 3 in
  // all; a roll of 60 heals the plain 2.
  if (p > 100 && r < p - 100)
    amount += engine::Mathf::CeilToInt(r * static_cast<float>(baseHealAmount) / 100.0f);
  Damage heal;
  heal.amount = amount;
  heal.Owner = engine::Handle<Character>(bearer);
  bearer->ApplyHeal(heal);
}

}  // namespace glyphrun
