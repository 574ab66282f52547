// How an actor takes a hit and a heal: the events around them, weakness and defence, armour
// that absorbs first unless the hit is "pure", the damaged look, floating texts and death.
#include <algorithm>
#include <cstdint>

#include "actors/Character.h"
#include "actors/Damage.h"
#include "engine/Math.h"
#include "foundation/core/Format.h"
#include "game/level/RunMath.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

void Character::InflictDamage(Damage& damage) {
  damage.startHitpoints = damage.endHitpoints = hitpoints_;
  damage.startArmor = damage.endArmor = Armor;

  OnCharacterGoingToTakeDamage.Raise(this, damage);

  if (damage.amount > 0) {
    if (IsWeakAgainstDamageType(damage.tags)) damage.amount = RunMath::Mul(damage.amount, 2);
    if (HasDefenceAgainstDamageType(damage.tags)) damage.amount /= 2;
    damagedTics = DAMAGED_COLOR_TICS;

    if (damage.tags.Contains(u"pure")) {
      SetHitpoints(RunMath::Sub(hitpoints_, damage.amount));
      damage.hitpointsLost = damage.amount;
    } else {
      const float a = Armor;
      int32_t loss = damage.amount;
      if (a > 0) {
        const float left = a - static_cast<float>(damage.amount);
        // A hit that uses the armour up leaves it broken at -1, not 0.
        Armor = left > 0 ? left : -1.0f;
        const int64_t through = static_cast<int64_t>(damage.amount) - engine::Mathf::CeilToInt(a);
        loss = static_cast<int32_t>(std::max<int64_t>(through, 0));
      }
      SetHitpoints(RunMath::Sub(hitpoints_, loss));
      damage.hitpointsLost = loss;
      damage.armorLost = a - std::clamp(Armor, 0.0f, 999999.0f);
    }
  }

  damage.endHitpoints = hitpoints_;
  damage.endArmor = Armor;

  OnCharacterTookDamage.Raise(this, damage);

  if (damage.amount < 1) return;
  if (damage.isCritical) {
    ShowFloatingText(ToText(damage.amount) + u"!", ColorConstants::red, 0);
  } else if (damage.showFloatingText) {
    ShowFloatingText(u"-" + ToText(damage.amount), 0);
  }
  // A handler may already have ended the actor (an unmaking): no second death.
  if (hitpoints_ < 1 && Alive()) Die(DeathReason::DamageTaken, &damage);
}

void Character::ApplyHeal(Damage& heal) {
  if (heal.amount < 1) return;
  OnCharacterGoingToBeHealed.Raise(this, heal);
  if (heal.amount < 1) return;

  heal.startHitpoints = hitpoints_;
  if (hitpoints_ < MaxHitpoints) {
    const int64_t raised = static_cast<int64_t>(hitpoints_) + heal.amount;
    SetHitpoints(static_cast<int32_t>(std::min<int64_t>(raised, MaxHitpoints)));
  }
  heal.endHitpoints = hitpoints_;

  OnCharacterWasHealed.Raise(this, heal);
  ShowFloatingText(u"+" + ToText(heal.amount), ColorConstants::green, 0);
}

}  // namespace glyphrun
