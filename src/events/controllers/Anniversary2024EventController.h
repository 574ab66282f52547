// The controller of the "anniversary2024" event: its id, its daily cap and its table of 35 objectives.
#pragma once

#include <cstdint>
#include <string>

#include "events/BaseEventController2.h"

namespace glyphrun {

class Anniversary2024EventController
    : public BaseEventController2,
      public BaseEventController2::Singleton<Anniversary2024EventController> {
 public:
  [[nodiscard]] std::u16string GetEventId() const override { return u"anniversary2024"; }
  [[nodiscard]] int32_t GetMaxDailyObjectives() const override { return 15; }
  void InitObjectives() override;
  // Each activation gives the foe book to a player who does not own it yet.
  void Activated() override { CheckForBook(); }
  static void CheckForBook();
};

}  // namespace glyphrun
