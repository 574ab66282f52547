// What the queued pop-ups still to be built share: a message panel of the toolkit, closed until
// shown, with the panel state the pop-up queue waits on.
#pragma once

#include "ui/MessagePanel.h"

namespace glyphrun {

class PopupStandIn : public MessagePanel {
 public:
  PopupStandIn() : MessagePanel(34, 7) {}
};

}  // namespace glyphrun
