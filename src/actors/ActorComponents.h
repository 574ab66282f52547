// Registers the component types of the actors by the names templates use.
#pragma once

namespace glyphrun {

void RegisterActorComponents();

}  // namespace glyphrun
