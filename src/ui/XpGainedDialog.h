// The experience dialog after a run: the amount gained, shown until confirmed.
#pragma once

#include <cstdint>

#include "foundation/core/Format.h"
#include "ui/MessagePanel.h"

namespace glyphrun {

class XpGainedDialog : public MessagePanel {
 public:
  int32_t xpGained = 0;

  XpGainedDialog() : MessagePanel(30, 7) {}

  void Setup_Pre() { xpGained = 0; }
  void Setup_Post(int32_t gained) {
    xpGained = gained;
    message = u"+" + ToText(gained) + u" XP";
  }
};

}  // namespace glyphrun
