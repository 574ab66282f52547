// The final boss's shared model: attack order, the delayed super attack, the quest level.
#include "content/story/bosses/FinalBossStage.h"

#include "actors/ActorRun.h"
#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/Weapon.h"
#include "foundation/records/Quest.h"
#include "game/level/RunMath.h"

namespace glyphrun {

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
  return quest ? quest->id.value_or(u"") : u"";
}

bool DelayedSuperAttack::IsSuper(const Weapon* weapon) {
  return weapon && weapon->id == WEAPON_ID;
}

void DelayedSuperAttack::HandleGoingToTakeDamage(const Character* owner, const Weapon* current,
                                                 Damage& damage) {
  if (superAttackDamageCountdown >= 0 || !owner || damage.Owner.get() != owner || !IsSuper(current)) return;
  superAttackDamageCountdown = DELAY;
  damage.amount = 0;
}

int32_t DelayedSuperAttack::DamageAmount(int32_t level) const {
  return RunMath::Add(superAttackDamageBase, RunMath::Mul(superAttackDamagePerLevel, level));
}

void DelayedSuperAttack::UpdateFighting(Character* owner, const Weapon* current, Character* hero) {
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
  superAttackDamageCountdown = -1;
}

}  // namespace glyphrun
