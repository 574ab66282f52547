// The goals of the aether talisman item. For now they take their reports and keep nothing:
// the goal book comes with the progression.
#pragma once

namespace glyphrun {

class AetherTalismanGoals {
 public:
  // An unstable foe was unmade and gave the hero this much armour.
  static void ReportEnemyKilledUnstable(float /*armorToGain*/) {}
};

}  // namespace glyphrun
