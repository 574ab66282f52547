// The foe book's record of the foes met. Until it is built, its "foe_book" section of the progress data is
// written back as it was read.
#pragma once

#include "foundation/KeptSection.h"

namespace glyphrun {

class FoeBookController : public KeptSectionOwner<FoeBookController> {};

}  // namespace glyphrun
