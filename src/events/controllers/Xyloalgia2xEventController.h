// The controller of the "xyloalgia_2x" event: its id, its daily cap and its table of 22 objectives about the
// tree boss of virovova valley.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class Xyloalgia2xEventController : public BaseEventController2,
                                   public BaseEventController2::Singleton<Xyloalgia2xEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"xyloalgia_2x"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
};

}  // namespace glyphrun
