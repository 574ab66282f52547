// The foe book. Nothing makes it until it lands: the pop-up queue finds no book, and asking for
// its first-present intro does nothing.
#pragma once

#include "engine/Singleton.h"
#include "ui/screens/BookScreens.h"

namespace glyphrun {

class FoeBookScreen : public BookScreenStandIn, public engine::Singleton<FoeBookScreen> {
 public:
  [[nodiscard]] static FoeBookScreen* singleton() { return instance(); }
  static void ScheduleShowPresentIntro() {}
};

}  // namespace glyphrun
