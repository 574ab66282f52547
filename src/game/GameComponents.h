// Registers the game loop's component types (and the stand-in actor kinds a run needs until
// their own subsystems register them) with the template loader.
#pragma once

namespace glyphrun {

void RegisterGameComponents();
// Every subsystem's types, the game loop's before the actors' and items' own, which take over
// the stand-ins it registered.
void RegisterEveryComponent();

}  // namespace glyphrun
