// One page of the foe book: the foe (or, on a location page, the location's quest) that unlocks
// it, and the row its content is centred on. What the page shows is drawn by the book screen.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/TemplateFields.h"

namespace glyphrun {

class FoeBookPage : public engine::Component {
 public:
  std::u16string unlockId;
  // Relative to the book's centre.
  int32_t offsetY = 0;

  void ReadFields(const engine::TemplateFields& f) override {
    unlockId = f.String("unlockId");
    offsetY = f.Int("offsetY");
  }
};

}  // namespace glyphrun
