// Marks a hidden maximum-level item with the id of the base item it reverts to, which cosmetic
// look-ups, rerolls and inventory searches use in place of the item's own.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

class HiddenMaxLevelRevert : public engine::Component {
 public:
  std::u16string rerollBackToItemId;

  void ReadFields(const engine::TemplateFields& fields) override {
    rerollBackToItemId = fields.String("rerollBackToItemId", rerollBackToItemId);
  }
};

}  // namespace glyphrun
