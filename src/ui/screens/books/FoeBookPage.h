// One page of the foe book: the foe (or, on a location page, the location's quest) that unlocks
// it, the row its content is centred on, and its elements (its child objects in order).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

class FoeBookPageElement;

class FoeBookPage : public engine::Component {
 public:
  std::u16string unlockId;
  // Relative to the book's centre.
  int32_t offsetY = 0;

  void ReadFields(const engine::TemplateFields& f) override {
    unlockId = f.String("unlockId");
    offsetY = f.Int("offsetY");
  }

  // The child elements in order, looked up once.
  [[nodiscard]] const std::vector<engine::Handle<FoeBookPageElement>>& GetElements();

 private:
  std::vector<engine::Handle<FoeBookPageElement>> elements_;
  bool elementsFound_ = false;
};

}  // namespace glyphrun
