// Part of the head-stone pickup: when its pickup is collected (it dies), its stone goes.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class HeadStonePickup : public engine::Component {
 public:
  void Awake() override;
};

}  // namespace glyphrun
