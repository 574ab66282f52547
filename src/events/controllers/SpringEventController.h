// The controller of the "spring" event: its id and daily cap. Its objective table is still
// empty, so the event can be started and saved but hands out no objectives yet.
#pragma once

#include <cstdint>
#include <string>

#include "events/controllers/EventRestrictions.h"
#include "events/BaseSeasonalEventController.h"

namespace glyphrun {

class SpringEventController : public BaseSeasonalEventController,
                              public BaseEventController2::Singleton<SpringEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"spring"; }
  void InitObjectives() override {}
  // Closed until the epic quest "epic_burnout" has been finished and waits on its cooldown.
  [[nodiscard]] bool IsRestricted() const override { return EventRestrictions::EpicQuestRestricted(u"epic_burnout"); }
  [[nodiscard]] std::u16string GetRestrictionText() const override {
    return EventRestrictions::EpicQuestRestrictionText(u"Burnout");
  }
};

}  // namespace glyphrun
