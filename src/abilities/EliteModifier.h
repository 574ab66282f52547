// The modifier of an elite section. For now a name only; the modifiers come with the elites.
#pragma once

#include <string>

namespace glyphrun {

struct EliteModifier {
  std::u16string id;
};

}  // namespace glyphrun
