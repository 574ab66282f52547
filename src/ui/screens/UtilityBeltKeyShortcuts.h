// The key shortcuts of the equipment belt, which scenes switch off and the menu tabs on.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class UtilityBeltKeyShortcuts : public engine::Component, public engine::Singleton<UtilityBeltKeyShortcuts> {
 public:
  [[nodiscard]] static UtilityBeltKeyShortcuts* singleton() { return instance(); }
  bool inputEnabled = true;
  bool printEnabled = true;
};

}  // namespace glyphrun
