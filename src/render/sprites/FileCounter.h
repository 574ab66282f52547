// A developer aid: on its first frame it logs how many sprites and animations the scene
// holds and how many frames and glyphs their ASCII art adds up to.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class FileCounter : public engine::Component {
 public:
  void Start() override;
};

}  // namespace glyphrun
