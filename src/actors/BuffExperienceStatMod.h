// More reward: a character that the bearer's hit leaves below 1 hit point is worth more.
#pragma once

#include <cstdint>

#include "actors/DebuffStatMod.h"

namespace glyphrun {

class BuffExperienceStatMod : public DebuffStatMod {
 public:
  int32_t bonusKiAndXP = 1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
