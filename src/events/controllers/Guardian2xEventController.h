// The controller of the "guardian_2x" event: its id and daily cap. Its objective table is still
// empty, so the event can be started and saved but hands out no objectives yet.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class Guardian2xEventController : public BaseEventController2,
                                  public BaseEventController2::Singleton<Guardian2xEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"guardian_2x"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override {}
};

}  // namespace glyphrun
