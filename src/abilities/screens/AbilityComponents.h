// Registers the component types of abilities, potions and elites with the template loader, by the names
// templates use.
#pragma once

namespace glyphrun {

void RegisterAbilityComponents();

}  // namespace glyphrun
