// The hero's companion. For now the call a run's start makes, which does nothing, and the
// weapon it may carry, which scripts that take items away look at.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class Weapon;

class Faerie : public engine::Component {
 public:
  engine::Handle<Weapon> weapon;

  void StartQuest() {}
};

}  // namespace glyphrun
