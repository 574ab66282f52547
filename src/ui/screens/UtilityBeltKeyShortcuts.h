// The key shortcuts of the equipment belt, which scenes switch off and the menu tabs on.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"
#include "persistence/KeptSection.h"

namespace glyphrun {

// Its section of the progress data is written back as it was read, until it keeps its own.
class UtilityBeltKeyShortcuts : public engine::Component,
                                public engine::Singleton<UtilityBeltKeyShortcuts>,
                                public KeptSection {
 public:
  [[nodiscard]] static UtilityBeltKeyShortcuts* singleton() { return instance(); }
  bool inputEnabled = true;
  bool printEnabled = true;
};

}  // namespace glyphrun
