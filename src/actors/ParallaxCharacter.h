// Shifts a character's sprite against the run's camera, by moving its pivot, so a figure
// in the scenery keeps its depth as the view scrolls.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiSprite;
class Character;

class ParallaxCharacter : public engine::Component {
 public:
  // Half the 46-column width that location backgrounds are drawn for: a character this far
  // right of the camera column gets no offset.
  static constexpr int REFERENCE_HALF_WIDTH = 23;

  float parallaxScaleX = 1;
  engine::Handle<Character> myCharacter;
  engine::Handle<AsciiSprite> lastSprite;
  int lastX = 0;
  int lastCamX = 0;
  int lastOffsetX = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
};

}  // namespace glyphrun
