// Vampirism: each damaging hit of the bearer heals it by a share of the damage.
#pragma once

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffVampiricStatMod : public DebuffStatMod {
 public:
  float percentLifesteal = 0.2f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
