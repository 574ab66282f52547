// The controller of the "summer" event: its id and daily cap. Its objective table is still
// empty, so the event can be started and saved but hands out no objectives yet.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseSeasonalEventController.h"

namespace glyphrun {

class SummerEventController : public BaseSeasonalEventController,
                              public BaseEventController2::Singleton<SummerEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"summer"; }
  void InitObjectives() override {}
};

}  // namespace glyphrun
