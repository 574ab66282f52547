// Hands addresses to the desktop's viewer for the window and terminal front ends: xdg-open
// with the address as its only argument, started without a shell, its output discarded; a
// failure to start it or a failing exit is logged.
#pragma once

namespace engine {

// Installs the opener as Application's; headless runs and tests keep only the record.
void InstallSystemUrlOpener();

}  // namespace engine
