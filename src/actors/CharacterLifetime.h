// A limited life: the character on the same object dies of its lifetime after this many tics.
// Melee blows use it, so a blow that meets nothing ends.
#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace glyphrun {

class CharacterLifetime : public engine::Component {
 public:
  int32_t ticsLifetime = 60;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
};

}  // namespace glyphrun
