// The going-to-be-healed handler, which tests that the modifier still runs.
#include "actors/PreventHealingStatModifier.h"

#include "actors/Character.h"
#include "actors/Damage.h"

namespace glyphrun {

void PreventHealingStatModifier::Init() {
  DebuffStatMod::Init();
  Listen(Character::OnCharacterGoingToBeHealed, [this](Character* c, Damage& heal) {
    if (!done && character && c == character.get()) heal.amount = 0;
  });
}

}  // namespace glyphrun
