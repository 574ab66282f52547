// The buff tally's listening.
#include "services/dev/TrackBuffDamageForBalance.h"

#include "actors/Character.h"
#include "actors/Damage.h"
#include "actors/StatModifier.h"

namespace glyphrun {

void TrackBuffDamageForBalance::Start() {
  myStatMod = engine::Handle<StatModifier>(GetComponent<StatModifier>());
  // Held by this object, so the listening ends when it is destroyed.
  (void)Character::OnCharacterTookDamage.Subscribe(
      this, [this](Character* target, const Damage& damage) { OnTookDamage(target, damage); });
}

void TrackBuffDamageForBalance::OnTookDamage(Character* /*target*/, const Damage& damage) {
  const StatModifier* mod = myStatMod.get();
  if (!mod || !mod->character || damage.Owner.get() != mod->character.get()) return;
  totalDamage += damage.amount;
}

}  // namespace glyphrun
