// The controller of the "burnout" event: its id, its daily cap and its table of 27 objectives about fire and
// the hammers.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class BurnoutEventController : public BaseEventController2,
                               public BaseEventController2::Singleton<BurnoutEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"burnout"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
};

}  // namespace glyphrun
