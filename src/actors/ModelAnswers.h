// The model's answers to what render and foundation ask of it: fills their slots (a sprite's
// character and level, seasonal events, progress flags for records, diagnostics for error
// reports). Start-up calls it once, and so does every test program.
#pragma once

namespace glyphrun {

void InstallModelAnswers();

}  // namespace glyphrun
