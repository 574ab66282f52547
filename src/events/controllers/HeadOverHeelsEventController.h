// The controller of the "hoh" event: its id, its daily cap and its table of 19 objectives about the grappling
// hook and skeletons.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"
#include "events/controllers/EventRestrictions.h"

namespace glyphrun {

class HeadOverHeelsEventController : public BaseEventController2,
                                     public BaseEventController2::Singleton<HeadOverHeelsEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"hoh"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
  // Closed until the epic quest "epic_head_over_heels" has been finished and waits on its cooldown.
  [[nodiscard]] bool IsRestricted() const override {
    return EventRestrictions::EpicQuestRestricted(u"epic_head_over_heels");
  }
  [[nodiscard]] std::u16string GetRestrictionText() const override {
    return EventRestrictions::EpicQuestRestrictionText(u"tid_q_hoh_title");
  }
};

}  // namespace glyphrun
