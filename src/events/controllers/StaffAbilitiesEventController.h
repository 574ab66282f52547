// The controller of the "staff_abilities" event: its id, its daily cap and its table, the
// ability events' shared layout over the five hidden-element staffs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "events/BaseEventController2.h"
#include "events/controllers/AbilityBossDrops.h"

namespace glyphrun {

class StaffAbilitiesEventController : public BaseEventController2,
                                      public BaseEventController2::Singleton<StaffAbilitiesEventController> {
 public:
  StaffAbilitiesEventController();
  [[nodiscard]] std::u16string GetEventId() const override { return u"staff_abilities"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
  void Activated() override { drops.Activated(); }
  void Deactivated() override { drops.Deactivated(); }
  void ClearProgress() override;
  void ParseMore(std::u16string_view sjson) override { drops.ParseMore(sjson); }
  void SerializeMore() override { drops.SerializeMore(); }

  // The first boss of each run drops a staff or a rune.
  AbilityBossDrops drops;
};

}  // namespace glyphrun
