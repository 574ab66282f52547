// The crypt's intro scene and its treasure clock. Until the crypt is built, its "crypt_intro"
// section of the progress data is written back as it was read.
#pragma once

#include "foundation/KeptSection.h"

namespace glyphrun {

class UndeadCryptIntro : public StaticKeptSection<UndeadCryptIntro> {
 public:
  // The crypt's treasure clock comes with the crypt: until then the crypt is never past its key
  // stage's treasure, which is never available, and no wait is counted.
  [[nodiscard]] static bool IsTreasureAvailable() { return false; }
  [[nodiscard]] static double GetTreasureSecondsRemaining() { return 0; }
  // The crypt's next treasure becomes due now; the crypt keeps no clock yet.
  static void ResetClock() {}
};

}  // namespace glyphrun
