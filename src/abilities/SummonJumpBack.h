// Makes its summon hop a few columns after each attack (to the left by default, whichever way
// it faces).
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Summon;

class SummonJumpBack : public engine::Component {
 public:
  int32_t jumpAmount = -6;
  engine::Handle<Summon> mySummon;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
};

}  // namespace glyphrun
