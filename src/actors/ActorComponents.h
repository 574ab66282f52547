// Registers the component types of the actors by the names templates use.
#pragma once

namespace glyphrun {

void RegisterActorComponents();
// The stones' weapons and icons: the items' list registers them too, as items carry them.
void RegisterStoneComponents();

}  // namespace glyphrun
