// The mushroom boss's closing prompt on the in-play choice dialog: one "Continue" on Return,
// which gives play back.
#pragma once

namespace glyphrun {

// Fills the boss's ask with the dialog (called with the component types at start-up).
void InstallMushroomBossPrompt();

}  // namespace glyphrun
