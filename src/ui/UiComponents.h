// Registers the component types of the UI toolkit and the menu and run screens with the template loader, by
// the names templates use.
#pragma once

namespace glyphrun {

void RegisterUiComponents();

}  // namespace glyphrun
