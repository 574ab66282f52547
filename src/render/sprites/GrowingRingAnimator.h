// The animation that grows a ring: radius and thickness follow key frames over frame time,
// at a speed the ring sets.
#pragma once

#include <vector>

#include "engine/Component.h"

namespace glyphrun {

class GrowingRingAnimator : public engine::Component {
 public:
  struct Key {
    float time = 0;
    float radius = 0;
    float thickness = 0;
  };

  // In time order; between two keys the values blend linearly, past the ends they hold.
  std::vector<Key> keys;
  float speed = 1;
  bool looping = false;
  float time = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void OnEnable() override;
  void Update() override;

  // Writes the values at the current time into the ring on this object.
  void Apply();
};

}  // namespace glyphrun
