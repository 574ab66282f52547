// The debuff kind's template fields.
#include "actors/DebuffStatMod.h"

#include "actors/ActorFields.h"

namespace glyphrun {

void DebuffStatMod::ReadFields(const engine::TemplateFields& fields) {
  StatModifier::ReadFields(fields);
  ActorFields::ReadEnum(fields, "howToApplyParent", howToApplyParent);
  // The replacement stat is read whatever howToApplyParent says, so neither field hinges on the
  // other.
  ActorFields::ReadStat(fields, "replacementStat", replacementStat);
}

}  // namespace glyphrun
