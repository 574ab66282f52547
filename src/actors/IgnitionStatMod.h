// Ignition: a fixed damage every period for its duration; every new ignition, on any
// character, restarts the durations of all running ones.
#pragma once

#include <cstdint>
#include <vector>

#include "actors/DebuffStatMod.h"
#include "engine/Handle.h"

namespace glyphrun {

class IgnitionStatMod : public DebuffStatMod {
 public:
  int32_t ticPeriod = 30;
  int32_t damagePerPeriod = 1;
  int32_t dotElapsedTics = 0;

  // Every running ignition, in order of application (entries of destroyed ones read null and
  // are dropped when the list is walked). Summons read its size and end its members.
  static inline std::vector<engine::Handle<IgnitionStatMod>> allIgnitions;
  // Empties the list (test resets).
  static void ClearAll() { allIgnitions.clear(); }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Init() override;
  void UpdateTic() override;
  void End() override;
  void OnDestroy() override;
  void RemoveFromCollection();
};

}  // namespace glyphrun
