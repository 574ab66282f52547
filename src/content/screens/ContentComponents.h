// Registers the component types of the quest board and the story scenes with the template loader, by the
// names templates use.
#pragma once

namespace glyphrun {

void RegisterContentComponents();

}  // namespace glyphrun
