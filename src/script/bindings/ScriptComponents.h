// Registers the component types of the script bindings (the host, its key input provider, the
// binding component of game objects) with the template loader, by the names templates use,
// and hands the quest board the glue that runs its scripts.
#pragma once

namespace glyphrun {

void RegisterScriptComponents();

}  // namespace glyphrun
