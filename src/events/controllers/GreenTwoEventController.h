// The controller of the "green_part2" event: its id and daily cap. Its objective table is still
// empty, so the event can be started and saved but hands out no objectives yet.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class GreenTwoEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<GreenTwoEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"green_part2"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 10; }
  void InitObjectives() override {}
};

}  // namespace glyphrun
