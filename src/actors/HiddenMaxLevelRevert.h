// Marks a hidden maximum-level item with the id of the base item it reverts to. For now only
// the id, which cosmetic look-ups and inventory searches use in place of the item's own.
#pragma once

#include <string>

#include "engine/Component.h"

namespace glyphrun {

class HiddenMaxLevelRevert : public engine::Component {
 public:
  std::u16string rerollBackToItemId;
};

}  // namespace glyphrun
