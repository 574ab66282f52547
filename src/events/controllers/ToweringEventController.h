// The controller of the "towering" event: its id, its daily cap and its table of 25 objectives about the
// tower shield and stuns.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class ToweringEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<ToweringEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"towering"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
};

}  // namespace glyphrun
