// Each foe that joins the fight gets a further modifier, once while it stays in the level.
#pragma once

#include "actors/EngagedFoes.h"
#include "actors/StatModifier.h"

namespace glyphrun {

class ApplyDebuffOnEnemyStatMod : public StatModifier {
 public:
  EngagedFoes enemiesEngaged;

  void Init() override;
  void End() override;
};

}  // namespace glyphrun
