// Damage over time: a fixed damage every period for as long as the computed total takes to
// deal; applied again, it recomputes its total and restarts its length without breaking the
// pulse rhythm.
#pragma once

#include <cstdint>

#include "actors/DebuffStatMod.h"
#include "actors/TagList.h"

namespace glyphrun {

class Item;

class DotStatModifier : public DebuffStatMod {
 public:
  int32_t ticPeriod = 30;
  int32_t damagePerPeriod = 1;
  int32_t dotElapsedTics = 0;
  int32_t damageRemaining = 0;

  // The source item's display level plus the rarity bonus its ability applies (0 without one).
  [[nodiscard]] static float SourceLevel(const StatModifier& modifier);
  // One pulse of any damage over time: a Dot hit with floating text, owned by the source
  // item's owner; nothing on a bearer that is missing, dead or undamageable.
  static void DealPulse(Character* bearer, const Item* source, int32_t amount, TagList tags);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void ComputeDotProperties();
  void ResetFromReapplying() override;
  void UpdateTic() override;
};

}  // namespace glyphrun
