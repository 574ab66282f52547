// The controller of the "crossbonanza" event: its id, its daily cap and its table of 36 objectives about the
// crossbows.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class CrossbonanzaEventController : public BaseEventController2,
                                    public BaseEventController2::Singleton<CrossbonanzaEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"crossbonanza"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 10; }
  void InitObjectives() override;
};

}  // namespace glyphrun
