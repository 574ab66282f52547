// A collectable actor of a run; it dies when collected. For now an actor kind without
// behaviour of its own.
#pragma once

#include "actors/Character.h"

namespace glyphrun {

class Pickup : public Character {};

}  // namespace glyphrun
