// Registers the item component types under the names item templates use.
#pragma once

namespace glyphrun {

void RegisterItemComponents();

}  // namespace glyphrun
