// Registers the game loop's component types (and the stand-in actor kinds a run needs until
// their own subsystems register them) with the template loader.
#pragma once

namespace glyphrun {

void RegisterGameComponents();

}  // namespace glyphrun
