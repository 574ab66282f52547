// Start-up wiring of the game's data: the template format and every component type that
// templates name, subsystem by subsystem.
#pragma once

namespace glyphrun {

void RegisterComponentTypes();

}  // namespace glyphrun
