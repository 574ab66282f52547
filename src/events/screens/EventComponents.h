// Registers the component types of the seasonal events with the template loader, by the names
// templates use.
#pragma once

namespace glyphrun {

void RegisterEventComponents();

}  // namespace glyphrun
