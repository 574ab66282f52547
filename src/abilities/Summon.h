// A summoned ally of the hero. For now an actor kind without behaviour of its own.
#pragma once

#include "actors/Character.h"

namespace glyphrun {

class Summon : public Character {};

}  // namespace glyphrun
