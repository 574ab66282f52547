// The element of a hit and its bonus damage against tagged actors.
#include "actors/Damage.h"

#include "actors/Bullet.h"
#include "actors/Character.h"
#include "game/level/RunMath.h"

namespace glyphrun {

// The owner is asked first, so a bullet's own element counts only for a hit whose Owner handle
// yields nobody.
ItemData::Element Damage::GetElement() const {
  if (const Character* owner = Owner.get()) return owner->GetElement();
  if (const Bullet* b = bullet.get()) return b->GetElement();
  return ItemData::Element::Stone;
}

void Damage::AddBonusDamageForCharacter(const Character& actor, int32_t bonusDamage,
                                        const std::vector<std::u16string>& bonusDamageTo) {
  if (bonusDamage < 1) return;
  for (const std::u16string& tag : bonusDamageTo) {
    // The search stops at the first tag carried: an actor with two of the listed tags takes amount
    // 10 to 13 for a bonus of 3, not to 16.
    if (actor.HasTag(tag)) {
      amount = RunMath::Add(amount, bonusDamage);
      return;
    }
  }
}

}  // namespace glyphrun
