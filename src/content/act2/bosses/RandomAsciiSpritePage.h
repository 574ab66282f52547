// Shows one variant, drawn at random, of a sprite whose text holds several: the drawn page
// becomes the first page the sprite on the same object loads.
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace glyphrun {

class RandomAsciiSpritePage : public engine::Component {
 public:
  // ---- Set on the template: the pages to draw from, both ends in.
  int32_t minIndex = 0;
  int32_t maxIndex = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
};

}  // namespace glyphrun
