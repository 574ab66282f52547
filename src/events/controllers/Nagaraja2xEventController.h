// The controller of the "nagaraja_2x" event: its id, its daily cap and its table of 24 objectives about the
// nagaraja of the temple.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class Nagaraja2xEventController : public BaseEventController2,
                                  public BaseEventController2::Singleton<Nagaraja2xEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"nagaraja_2x"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
};

}  // namespace glyphrun
