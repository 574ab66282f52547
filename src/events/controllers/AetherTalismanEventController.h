// The controller of the "aether_talisman" event, the plainest of the family: its id, its daily
// cap and its table of 25 objectives about the aether talisman and its summon.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class AetherTalismanEventController : public BaseEventController2,
                                      public BaseEventController2::Singleton<AetherTalismanEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"aether_talisman"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
};

}  // namespace glyphrun
