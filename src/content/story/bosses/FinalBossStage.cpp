// The final boss's shared model: attack order, the delayed super attack, the quest level.
#include "content/story/bosses/FinalBossStage.h"

#include <cmath>
#include <limits>

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "foundation/records/Quest.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// With 4 attacks and 2 loops the order is 0 1 2 0 1 2 3, then 0 again. The loop is counted on
// leaving index 2, and the counter is cleared as the super attack is chosen. A list of one stays
// at 0.
int32_t FinalBossStage::NextAttackIndex(int32_t attackIndex, int32_t count, int32_t loopsBeforeSuper,
                                        int32_t& loopCount) {
  if (count <= 0) return -1;
  if (attackIndex >= count - 1) return 0;
  if (attackIndex == count - 2) {
    loopCount = RunMath::Add(loopCount, 1);
    if (loopCount < loopsBeforeSuper) return 0;
    loopCount = 0;
    return count - 1;
  }
  return attackIndex + 1;
}

int32_t FinalBossStage::QuestLevel() {
  const std::shared_ptr<Data::Quest> quest = ActorRun::RunningQuest();
  return quest ? quest->level : 0;
}

std::u16string FinalBossStage::QuestId() {
  const std::shared_ptr<Data::Quest> quest = ActorRun::RunningQuest();
  // Gives an empty string both outside a run and when the quest has no id.
  return quest ? quest->id.value_or(u"") : u"";
}

int32_t FinalBossStage::LoopCriticalAmount(int32_t amount) {
  const float scaled = std::nearbyint(static_cast<float>(amount) * 1.5f);
  // Far past any hit; kept inside the type rather than left undefined.
  if (scaled >= 2147483520.0f) return std::numeric_limits<int32_t>::max();
  // The bounds are the largest float below 2^31 and its negative, so the cast below stays in
  // range.
  if (scaled <= -2147483520.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(scaled);
}

void ElementalDamageTally::Add(ItemData::Element element, int32_t amount) {
  // A negative element becomes a huge size_t, so the single upper check refuses values off either
  // end.
  const auto i = static_cast<size_t>(static_cast<int32_t>(element));
  if (amount <= 0 || i >= elementalDamageTaken.size()) return;
  elementalDamageTaken[i] = RunMath::Add(elementalDamageTaken[i], amount);
}

std::optional<ItemData::Element> ElementalDamageTally::TakeStrictLargest() {
  // Both start below any 32-bit total, so the first element always takes the lead.
  int64_t largest = std::numeric_limits<int64_t>::min(), runnerUp = std::numeric_limits<int64_t>::min();
  size_t element = 0;
  for (size_t i = 0; i < elementalDamageTaken.size(); ++i) {
    const int64_t total = elementalDamageTaken[i];
    // Cleared while being read, so the totals restart even when no element is returned.
    elementalDamageTaken[i] = 0;
    // A later element takes over only when strictly larger: the earlier one keeps a tie.
    if (total > largest) {
      runnerUp = largest;
      largest = total;
      element = i;
    } else if (total > runnerUp) {
      runnerUp = total;
    }
  }
  const auto e = static_cast<ItemData::Element>(static_cast<int32_t>(element));
  // Equal leaders fail here: 5, 9, 9 ends with 9 against 9. Untouched totals end as 0 against 0
  // and give nothing too.
  if (largest <= runnerUp || e == ItemData::Element::Stone) return std::nullopt;
  return e;
}

bool DelayedSuperAttack::IsSuper(const Weapon* weapon) {
  return weapon && weapon->id == WEAPON_ID;
}

void DelayedSuperAttack::HandleGoingToTakeDamage(const Character* owner, const Weapon* current,
                                                 Damage& damage) {
  // A countdown of 0 or more means a hit is pending or being dealt right now; such a hit passes
  // through unchanged and does not restart the delay.
  if (superAttackDamageCountdown >= 0 || !owner || damage.Owner.get() != owner || !IsSuper(current)) return;
  superAttackDamageCountdown = DELAY;
  damage.amount = 0;
}

int32_t DelayedSuperAttack::DamageAmount(int32_t level) const {
  // With the defaults, level 5 gives 10 + 3 * 5 = 25.
  return RunMath::Add(superAttackDamageBase, RunMath::Mul(superAttackDamagePerLevel, level));
}

void DelayedSuperAttack::UpdateFighting(Character* owner, const Weapon* current, Character* hero) {
  // The countdown stands still while another weapon is current and resumes when the super attack's
  // weapon is back.
  if (superAttackDamageCountdown <= 0 || !IsSuper(current)) return;
  if (--superAttackDamageCountdown > 0) return;
  if (hero && owner) {
    Damage damage;
    damage.Owner = engine::Handle<Character>(owner);
    damage.type = Damage::Type::Ranged;
    damage.amount = DamageAmount(owner->level);
    damage.isCritical = true;
    // The countdown reads 0 while this hit is dealt, so it is not swallowed again.
    hero->InflictDamage(damage);
  }
  // Disarmed even if the hero or owner was missing, otherwise the value would stay at 0 and block
  // the next arming.
  superAttackDamageCountdown = -1;
}

}  // namespace glyphrun
