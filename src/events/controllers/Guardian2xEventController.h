// The controller of the "guardian_2x" event: its id, its daily cap and its table of 26 objectives about the
// bronze guardian.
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
  void InitObjectives() override;
};

}  // namespace glyphrun
