// Registers the component types of the second part's locations with the template loader, by
// the names templates use. Each scene adds its own line.
#pragma once

namespace glyphrun {

void RegisterAct2Components();

}  // namespace glyphrun
