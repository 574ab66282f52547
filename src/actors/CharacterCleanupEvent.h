// Runs a gameplay event when its character is removed from the level. For now it only
// remembers the spawn-argument text it was given; the event is not run yet.
#pragma once

#include <string>
#include <string_view>

#include "engine/Component.h"

namespace glyphrun {

class CharacterCleanupEvent : public engine::Component {
 public:
  std::u16string arguments;

  void Parse(std::u16string_view sjson) { arguments = sjson; }
};

}  // namespace glyphrun
