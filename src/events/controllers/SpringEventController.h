// The controller of the "spring" event: balloons from foes felled while a long-range weapon is
// in hand, closed until the epic quest "epic_burnout" is done, and its 25 objectives.
#pragma once

#include <string>

#include "events/BaseSeasonalEventController.h"
#include "events/controllers/EventRestrictions.h"

namespace glyphrun {

class SpringEventController : public BaseSeasonalEventController,
                              public BaseEventController2::Singleton<SpringEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"spring"; }
  void InitObjectives() override;
  // Closed until the epic quest "epic_burnout" has been finished and waits on its cooldown.
  [[nodiscard]] bool IsRestricted() const override { return EventRestrictions::EpicQuestRestricted(u"epic_burnout"); }
  [[nodiscard]] std::u16string GetRestrictionText() const override {
    return EventRestrictions::EpicQuestRestrictionText(u"Burnout");
  }
  [[nodiscard]] bool AdditionalDropCondition(Character* deadChar, DeathReason reason, const Damage* dmg) override;

 protected:
  void ConstructorBody() override;
};

}  // namespace glyphrun
