// Developer test: fires every burst-and-gather emitter among its children once "play" is set.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class BurstAndGatherTest : public engine::Component {
 public:
  bool play = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
};

}  // namespace glyphrun
