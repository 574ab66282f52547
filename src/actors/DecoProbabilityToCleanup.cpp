// The one draw on the first frame.
#include "actors/DecoProbabilityToCleanup.h"

#include "actors/Decoration.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

void DecoProbabilityToCleanup::ReadFields(const engine::TemplateFields& fields) {
  probabilityToCleanup = fields.Float("probabilityToCleanup", probabilityToCleanup);
}

void DecoProbabilityToCleanup::Start() {
  // Written as a negation so that NaN is turned away along with zero and negative chances, and no
  // draw is spent on them.
  if (!(probabilityToCleanup > 0)) return;
  // With a chance of 0.25, a draw of 0.2 removes the decoration and one of 0.25 keeps it.
  if (engine::EngineRandom::Shared().NextDouble() >= probabilityToCleanup) return;
  Decoration* decoration = GetComponent<Decoration>();
  if (decoration && decoration->Alive()) decoration->Die(Character::DeathReason::DecorationCleanup);
}

}  // namespace glyphrun
