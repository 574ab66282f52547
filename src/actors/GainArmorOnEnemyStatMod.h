// Armour for the source item's owner for each engaged foe of the element that the source's
// element counters, once per foe while that foe stays in the level.
#pragma once

#include "actors/EngagedFoes.h"
#include "actors/StatModifier.h"

namespace glyphrun {

class GainArmorOnEnemyStatMod : public StatModifier {
 public:
  EngagedFoes enemiesEngaged;

  void Init() override;
  void End() override;
};

}  // namespace glyphrun
