// The pop-up announcing a completed cosmetic set. Until cosmetics land it is a message panel.
#pragma once

#include "ui/screens/PopupStandIn.h"

namespace glyphrun {

class CosmeticSetPopup : public PopupStandIn {
 public:
  CosmeticSetPopup() { message = u"A new look is ready"; }
};

}  // namespace glyphrun
