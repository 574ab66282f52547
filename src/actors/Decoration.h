// A scenery actor of a run. For now an actor kind without behaviour of its own.
#pragma once

#include "actors/Character.h"

namespace glyphrun {

class Decoration : public Character {};

}  // namespace glyphrun
