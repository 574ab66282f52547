// Registers the presentation engine's component types with the template loader.
#pragma once

namespace glyphrun {

void RegisterRenderComponents();

}  // namespace glyphrun
