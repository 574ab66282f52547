// The second part's scene components, by their template names.
#include "content/part2/screens/Part2Components.h"

#include "engine/ComponentRegistry.h"

namespace glyphrun {

void RegisterPart2Components() {
  using engine::ComponentRegistry;
}

}  // namespace glyphrun
