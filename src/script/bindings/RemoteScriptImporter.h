// Fetches the scripts a player's program imports from elsewhere. The desktop has no remote
// import (the feature is off), so the scene has none and nothing is ever being fetched.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class RemoteScriptImporter : public engine::Component, public engine::Singleton<RemoteScriptImporter> {
 public:
  [[nodiscard]] static RemoteScriptImporter* singleton() { return instance(); }
  bool busy = false;
  [[nodiscard]] bool IsBusy() const { return busy; }
  void ClearCache() {}
};

}  // namespace glyphrun
