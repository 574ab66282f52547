// The controller of the "wand_abilities" event: its id, its daily cap of 14 and its table, the
// ability events' shared layout over the five hidden-element wands.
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
  void InitObjectives() override;
};

}  // namespace glyphrun
