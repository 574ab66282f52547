// The moonbloom bud, an item that blooms at a set time. For now only its bloom time, which
// gaining a bud sets; blooming and its record keys come with the bud.
#pragma once

#include "engine/DateTime.h"
#include "items/Item.h"

namespace glyphrun {

class MoonbloomBudItem : public Item {
 public:
  engine::DateTime timeOfBloom;
};

}  // namespace glyphrun
