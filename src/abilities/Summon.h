// A summoned ally of the hero. For now an actor kind without behaviour of its own, which way
// its sprites face, which its bullets follow, who summoned it, and what scripts may ask of it.
#pragma once

#include <cstdint>
#include <string>

#include "actors/Character.h"
#include "engine/Event.h"
#include "script/types/RuneweaveRuntimeException.h"
#include "script/types/Value.h"

namespace glyphrun {

class Summon : public Character {
 public:
  // The sprites face right unflipped.
  bool spriteRightFacingByDefault = true;
  // The character that summoned it; a foe it hurts turns on this owner.
  engine::Handle<Character> owner;
  // A summon has appeared; nothing summons yet, so nothing raises it.
  static inline engine::Event<Summon*> OnSummonSummoned;

  // The numeric forms of its state and of the tics in it, as for foes; summons have no states
  // yet.
  [[nodiscard]] virtual int32_t GetStateNumericRepresentation() const { return 0; }
  [[nodiscard]] virtual int32_t GetStateTimeRepresentation() const { return 0; }
  // A summon kind's named property for scripts; the base knows none.
  [[nodiscard]] virtual Runeweave::Value GetCustomProperty(const std::u16string& name) const {
    throw Runeweave::RuneweaveRuntimeException(u"Unknown variable '" + name + u"' for summon " + id);
  }
};

}  // namespace glyphrun
