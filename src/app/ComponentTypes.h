// Start-up wiring of the game's data: the template format and every component type that
// templates name, subsystem by subsystem, and the model's answers to the floors below it.
#pragma once

namespace glyphrun {

void RegisterComponentTypes();
// Every subsystem's types, the game loop's before the actors' and items' own, which take over
// the stand-ins it registered.
void RegisterEveryComponent();
// The saves' and progress' answers to the online services (slot ids, the device, counts).
void InstallServiceAnswers();

}  // namespace glyphrun
