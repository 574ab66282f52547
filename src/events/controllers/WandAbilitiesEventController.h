// The controller of the "wand_abilities" event: its id and daily cap. Its objective table is still
// empty, so the event can be started and saved but hands out no objectives yet.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class WandAbilitiesEventController : public BaseEventController2,
                                     public BaseEventController2::Singleton<WandAbilitiesEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"wand_abilities"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 14; }
  void InitObjectives() override {}
};

}  // namespace glyphrun
