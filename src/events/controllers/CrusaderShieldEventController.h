// The controller of the "crusader" event: its id, its daily cap and its table of 31 objectives about shields.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class CrusaderShieldEventController : public BaseEventController2,
                                      public BaseEventController2::Singleton<CrusaderShieldEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"crusader"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 10; }
  void InitObjectives() override;
};

}  // namespace glyphrun
