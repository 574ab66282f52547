// The controller of the "green_part2" event: its id, its daily cap and its table of 31 high-difficulty
// objectives.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"
#include "events/controllers/EventRestrictions.h"
#include "events/objectives/ObjectiveRules.h"

namespace glyphrun {

class GreenTwoEventController : public BaseEventController2,
                                public BaseEventController2::Singleton<GreenTwoEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"green_part2"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 10; }
  void InitObjectives() override;
  // Closed without a star stone of level 4 or more.
  [[nodiscard]] bool IsRestricted() const override { return EventRestrictions::StarStoneRestricted(4); }
  [[nodiscard]] std::u16string GetRestrictionText() const override {
    return ObjectiveRules::Te_xt(u"tid_event_high_difficulty") + u"\n" +
           ObjectiveRules::Describe(u"tid_quest_requires", ObjectiveRules::Te_xt(u"tid_workstation_35"));
  }
};

}  // namespace glyphrun
