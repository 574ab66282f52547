// The buff and debuff kind whose stacks a holder's controller lists for the HUD and scripts.
// For now the kind alone: its family of buffs and debuffs comes later.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class DebuffStatMod : public StatModifier {};

}  // namespace glyphrun
