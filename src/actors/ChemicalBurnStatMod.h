// A chemical burn: a number of burn pulses, one every period; applied again while it runs,
// it gains the new application's pulses instead of starting over.
#pragma once

#include <cstdint>
#include <vector>

#include "actors/DebuffStatMod.h"
#include "engine/Handle.h"

namespace glyphrun {

class ChemicalBurnStatMod : public DebuffStatMod {
 public:
  int32_t ticPeriod = 30;
  int32_t damagePerPeriod = 2;
  int32_t elapsedTicsInPeriod = 0;
  int32_t remainingBurnTics = 0;
  // What this burn brought when it was made.
  int32_t pendingBurnTics = 0;

  // Burns whose pulses an earlier burn of the same id on the same character may still take.
  static inline std::vector<engine::Handle<ChemicalBurnStatMod>> pendingApplications;
  static void ClearAll() { pendingApplications.clear(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  [[nodiscard]] int32_t ComputeBurnTicsFromSource() const;
  void RegisterPendingApplication();
  void AddBurnTics(int32_t burnTics);
  void ResetFromReapplying() override;
  [[nodiscard]] bool TryConsumePendingApplication(int32_t& burnTics);
  void UpdateTic() override;
  void DealDamage();
  void UpdateTicDuration();
  void OnDestroy() override;
};

}  // namespace glyphrun
