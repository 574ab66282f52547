// Runs the game: picks and opens a front end, builds the scene, and drives frames until
// the player quits or the requested number of frames has run.
#pragma once

#include "app/Options.h"

namespace glyphrun {

// Returns the process exit code.
[[nodiscard]] int RunApp(const Options& options);

}  // namespace glyphrun
