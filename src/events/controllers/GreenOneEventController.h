// The controller of the "green_part1" event: its id and daily cap. Its objective table is still
// empty, so the event can be started and saved but hands out no objectives yet.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class GreenOneEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<GreenOneEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"green_part1"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 10; }
  void InitObjectives() override {}
};

}  // namespace glyphrun
