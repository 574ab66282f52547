// The developer's screen information overlay: full screen or not, the size and every
// resolution the screen offers, as labels down the left edge.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace glyphrun {

class GuiScreenInfo : public engine::Component {
 public:
  std::vector<std::u16string> message;

  void Update() override;
  // The lines, rebuilt at each draw.
  void RebuildMessage();
};

}  // namespace glyphrun
