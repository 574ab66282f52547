// The moondial's mutations. Until it is built, its "mutator" section of the progress data is written back
// as it was read.
#pragma once

#include "foundation/KeptSection.h"

namespace glyphrun {

class MoondialScreen : public KeptSectionOwner<MoondialScreen> {};

}  // namespace glyphrun
