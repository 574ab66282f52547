// The hero's companion. For now only the call a run's start makes; it does nothing.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class Faerie : public engine::Component {
 public:
  void StartQuest() {}
};

}  // namespace glyphrun
