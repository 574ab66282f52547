// Scenery present only in some runs: on its first frame the decoration leaves with this
// chance, drawn from the engine's general source (not the level's, so runs stay seeded).
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class DecoProbabilityToCleanup : public engine::Component {
 public:
  float probabilityToCleanup = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Start() override;
};

}  // namespace glyphrun
