// The controller of the compound shield event, told of what the weapon abilities do during a
// run. For now it keeps nothing: the event's objectives are not played yet.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class CompoundShieldEventController : public engine::Component,
                                      public engine::Singleton<CompoundShieldEventController> {
 public:
  // A quarterstaff super attack is about to stun a foe.
  virtual void ReportQuarterstaffStunned() {}
};

}  // namespace glyphrun
