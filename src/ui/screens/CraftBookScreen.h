// The craft book's record of the recipes found. Until it is built, its "craft_book" section of the progress
// data is written back as it was read.
#pragma once

#include "foundation/KeptSection.h"

namespace glyphrun {

class CraftBookScreen : public KeptSectionOwner<CraftBookScreen> {};

}  // namespace glyphrun
