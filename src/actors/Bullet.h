// A bullet of a run. For now an actor kind without behaviour of its own (its flight comes with combat).
#pragma once

#include "actors/Character.h"

namespace glyphrun {

class Bullet : public Character {};

}  // namespace glyphrun
