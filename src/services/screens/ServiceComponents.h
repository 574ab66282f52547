// Registers the component types of the online services and developer tools with the template loader, by the
// names templates use.
#pragma once

namespace glyphrun {

void RegisterServiceComponents();

}  // namespace glyphrun
