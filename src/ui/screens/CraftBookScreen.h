// The craft book's record of the recipes found. Until it is built, its "craft_book" section of the progress
// data is written back as it was read.
#pragma once

#include "foundation/KeptSection.h"

namespace glyphrun {

class Item;

class CraftBookScreen : public KeptSectionOwner<CraftBookScreen> {
 public:
  // Records a recipe the anvil made; nothing is recorded until the book is built.
  static void ReportCraft(const Item* /*itemA*/, const Item* /*itemB*/, const Item* /*result*/) {}
};

}  // namespace glyphrun
