// Registers the component types of the shops with the template loader, by the names
// templates use.
#pragma once

namespace glyphrun {

void RegisterShopComponents();

}  // namespace glyphrun
