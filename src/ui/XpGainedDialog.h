// The experience dialog after a run: the amount gained, shown until confirmed.
#pragma once

#include <cstdint>

#include "foundation/core/Format.h"
#include "ui/DialogNineSlice.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

class XpGainedDialog : public DialogNineSlice {
 public:
  int32_t xpGained = 0;

  void Setup_Pre() { xpGained = 0; }
  void Setup_Post(int32_t gained) {
    xpGained = gained;
    message = u"+" + ToText(gained) + u" XP";
  }

 protected:
  void UpdateIdle() override {
    if (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::PointerPressed()) Hide();
  }
};

}  // namespace glyphrun
