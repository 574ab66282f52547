// The damage-taken diagnostics of a run. Nothing is collected, so nothing prints.
#pragma once

namespace glyphrun {

class DiagnosticsDamageTaken {
 public:
  static void PrintAndReset() {}
};

}  // namespace glyphrun
