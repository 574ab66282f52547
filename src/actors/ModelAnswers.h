// The model's answers to what render and foundation ask of it: fills their slots (the
// diagnostics lines for error reports, ...). Start-up calls it once, and so does every test program.
#pragma once

namespace glyphrun {

void InstallModelAnswers();

}  // namespace glyphrun
