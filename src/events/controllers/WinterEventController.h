// The controller of the "winter" event: mugs from foes felled while an ice weapon is in hand,
// and its 27 objectives.
#pragma once

#include <string>

#include "events/BaseSeasonalEventController.h"

namespace glyphrun {

class WinterEventController : public BaseSeasonalEventController,
                              public BaseEventController2::Singleton<WinterEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"winter"; }
  void InitObjectives() override;
  [[nodiscard]] bool AdditionalDropCondition(Character* deadChar, DeathReason reason, const Damage* dmg) override;

 protected:
  void ConstructorBody() override;
};

}  // namespace glyphrun
