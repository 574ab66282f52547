// A behaviour component of the hero (its AI, input and cinematic control), ticked by the
// state machine while enabled. For now the calls only, with nothing behind them.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class HeroController : public engine::Component {
 public:
  virtual void UpdateInput(float /*deltaTime*/) {}
  virtual void UpdateTic() {}
};

}  // namespace glyphrun
