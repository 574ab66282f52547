// The controller of the "staff_abilities" event: its id, its daily cap and its table, the
// ability events' shared layout over the five hidden-element staffs.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class StaffAbilitiesEventController : public BaseEventController2,
                                      public BaseEventController2::Singleton<StaffAbilitiesEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"staff_abilities"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
};

}  // namespace glyphrun
