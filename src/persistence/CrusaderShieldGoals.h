// The goals of the crusader shield item. For now they take their reports and keep nothing:
// the goal book comes with the progression.
#pragma once

#include <cstdint>

namespace glyphrun {

class StatModifier;

class CrusaderShieldGoals {
 public:
  // The pure status prevented a debuff.
  static void ReportPurePreventedDebuff(const StatModifier* /*debuff*/) {}
  // The sanctity status shortened a debuff of the hero to this many tics.
  static void ReportDebuffExpired(int32_t /*remainingDuration*/) {}
  static void ReportDebuffDecay() {}
};

}  // namespace glyphrun
