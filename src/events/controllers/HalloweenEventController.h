// The controller of the "halloween" event: candy from foes, the party title on Pallas's banner
// while the event runs, and its 29 objectives.
#pragma once

#include <string>

#include "events/BaseSeasonalEventController.h"

namespace glyphrun {

class HalloweenEventController : public BaseSeasonalEventController,
                                 public BaseEventController2::Singleton<HalloweenEventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"halloween"; }
  void InitObjectives() override;
  void HandleBannerPreSetup(BannerData& bannerData) override;

 protected:
  void ConstructorBody() override;
};

}  // namespace glyphrun
