// The controller of the "mask_reheat" event: its id, its daily cap and its table of 25 objectives about the
// cultist mask.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"
#include "events/controllers/EventRestrictions.h"

namespace glyphrun {

class MaskReheatEventController : public BaseEventController2,
                                  public BaseEventController2::Singleton<MaskReheatEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"mask_reheat"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
  // Closed until the epic quest "epic_initiate" has been finished and waits on its cooldown.
  [[nodiscard]] bool IsRestricted() const override {
    return EventRestrictions::EpicQuestRestricted(u"epic_initiate");
  }
  [[nodiscard]] std::u16string GetRestrictionText() const override {
    return EventRestrictions::EpicQuestRestrictionText(u"tid_q_ini_title");
  }
};

}  // namespace glyphrun
