// Keeps the grid camera at one world unit per screen pixel (with the default multiplier),
// shifted half a pixel on odd screen sizes so cell edges fall on pixel edges.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class AsciiCamera : public engine::Component {
 public:
  float orthogonalMultiplier = 0.5f;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

 private:
  int lastWidth_ = -1;
  int lastHeight_ = -1;
  float lastMultiplier_ = -1;
};

}  // namespace glyphrun
