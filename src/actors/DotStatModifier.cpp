// The total, the length in floating point (one tic more, so the last pulse lands) and the
// pulses, one more point strong against a bearer whose element the source's counters.
#include "actors/DotStatModifier.h"

#include <algorithm>
#include <cmath>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "game/level/RunMath.h"
#include "items/Item.h"
#include "items/ItemFactory.h"

namespace glyphrun {

float DotStatModifier::SourceLevel(const StatModifier& modifier) {
  const Item* item = modifier.sourceItem.get();
  if (!item) return 0;
  float level = static_cast<float>(ItemFactory::GetLevelDisplayIntegerForItem(*item));
  // The two rarity flags do not add up: with applyRarity set the second rarity is not looked at.
  // Level 7 with a rarity bonus of 2 gives 9.
  if (modifier.abilityData && modifier.abilityData->applyRarity) {
    level += static_cast<float>(item->GetRarityBonus());
  } else if (modifier.abilityData && modifier.abilityData->applyRarity2 && item->secondRarity()) {
    level += static_cast<float>(item->secondRarity()->levelBonus());
  }
  return level;
}

void DotStatModifier::ReadFields(const engine::TemplateFields& fields) {
  DebuffStatMod::ReadFields(fields);
  ticPeriod = fields.Int("ticPeriod", ticPeriod);
  damagePerPeriod = fields.Int("damagePerPeriod", damagePerPeriod);
}

void DotStatModifier::Init() {
  DebuffStatMod::Init();
  ComputeDotProperties();
}

void DotStatModifier::ComputeDotProperties() {
  // damagePerPeriod is the divisor below, so a value under 1 ends the modifier before the length
  // is computed.
  if (damagePerPeriod < 1) {
    Utils::LogError(u"Damage over time " + id + u" needs a damagePerPeriod of at least 1.", this);
    End();
    return;
  }
  const int32_t total = statData ? engine::Mathf::FloorToInt(statData->Compute(SourceLevel(*this), 1)) : 0;
  damageRemaining = total;
  // A negative total deals nothing: it must not make the modifier permanent.
  const float tics = static_cast<float>(std::max(total, 0)) * static_cast<float>(ticPeriod) /
                     static_cast<float>(damagePerPeriod);
  // A total of 3 at 1 point every 30 tics gives 90 + 1 = 91 tics, with pulses due at tics 30, 60
  // and 90.
  ticDuration = RunMath::Add(engine::Mathf::CeilToInt(tics), 1);
}

// dotElapsedTics is left alone on purpose: applied again 20 tics into a period of 30, the next
// pulse still comes 10 tics later. Resetting it would let frequent reapplying hold the pulses off.
void DotStatModifier::ResetFromReapplying() {
  ElapsedTics = 0;
  ComputeDotProperties();
}

void DotStatModifier::UpdateTic() {
  DebuffStatMod::UpdateTic();
  // The base tic comes first, and a modifier that is done after it deals no further pulse.
  if (done) return;
  dotElapsedTics = RunMath::Add(dotElapsedTics, 1);
  if (dotElapsedTics != ticPeriod) return;
  dotElapsedTics = 0;
  Character* bearer = character.get();
  const Item* item = sourceItem.get();
  int32_t amount = damagePerPeriod;
  // The extra point is not part of the computed length, so it adds to the total: three pulses of 1
  // deal 6 against a countered bearer, not 3.
  if (bearer && item && ItemData::Counters(item->element) == bearer->GetElement())
    amount = RunMath::Add(amount, 1);
  DealPulse(bearer, item, amount,
            {u"magic", std::u16string(ItemData::NameForElement(item ? item->element : element))});
}

void DotStatModifier::DealPulse(Character* bearer, const Item* source, int32_t amount, TagList tags) {
  if (!bearer || !bearer->Alive() || bearer->HasTag(u"undamageable")) return;
  Damage pulse;
  pulse.type = Damage::Type::Dot;
  pulse.amount = amount;
  // The pulse carries no bullet, so its GetElement answers with the owner's element, or Stone
  // without an owner. The source's element travels in the tags alone.
  if (source) pulse.Owner = source->Owner;
  pulse.tags = std::move(tags);
  pulse.showFloatingText = true;
  bearer->InflictDamage(pulse);
}

}  // namespace glyphrun
