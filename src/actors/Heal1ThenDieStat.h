// A one-off heal: Init heals its character and ends the modifier at once.
#pragma once

#include <cstdint>

#include "actors/StatModifier.h"

namespace glyphrun {

class Heal1ThenDieStat : public StatModifier {
 public:
  int32_t healAmount = 1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
};

}  // namespace glyphrun
