// The theft, its white "-@" text over the struck character and the thief's heal.
#include "actors/EnemyStealsKi.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "foundation/core/Format.h"
#include "foundation/records/Resource.h"
#include "game/level/RunMath.h"
#include "items/InventoryResources.h"
#include "foundation/ColorConstants.h"

namespace glyphrun {

// Subscribes one handler to the damage event that all characters share, so the handler must pick
// out hits whose Owner is the character found beside this component. The healing thief replaces
// that virtual handler without calling the base one, but still relies on this Awake for its
// subscription and for character_.
void EnemyStealsKi::Awake() {
  character_ = engine::Handle<Character>(GetComponent<Character>());
  Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* c, const Damage& d) { HandleTookDamage(c, d); });
}

void EnemyStealsKi::HandleTookDamage(Character* character, const Damage& damage) {
  if (!character || !character_ || damage.Owner.get() != character_.get()) return;
  InventoryResources::singleton().RemoveResourceOfType(Data::Resource::Xi, 1);
  character->ShowFloatingText(u"-@1", ColorConstants::white, 0);
}

void EnemyStealsKiAndHeal::HandleTookDamage(Character* character, const Damage& damage) {
  Character* thief = character_.get();
  if (!character || !thief || damage.Owner.get() != thief) return;
  InventoryResources::singleton().RemoveResourceOfType(Data::Resource::Xi, damage.amount);
  character->ShowFloatingText(u"-@" + ToText(damage.amount), ColorConstants::white, 0);
  Damage heal;
  // A hit of 5 takes 5 Xi and heals 20; the thief is also named as the heal's Owner.
  heal.amount = RunMath::Mul(damage.amount, 4);
  heal.Owner = engine::Handle<Character>(thief);
  thief->ApplyHeal(heal);
}

}  // namespace glyphrun
