// A language sheet: read, written again, and the written text read back. An unclosed quote
// raises the reader's FormatError, which the game's loader reports; nothing else may escape.
#include "FuzzSupport.h"
#include "FuzzTargets.h"
#include "foundation/LocalizationFile.h"
#include "foundation/core/FormatError.h"

namespace glyphrun::fuzz {

void Sheet(std::span<const uint8_t> input) {
  try {
    const LocalizationFile sheet = LocalizationFile::FromString(Text(input));
    (void)LocalizationFile::FromString(sheet.ToString());
  } catch (const FormatError&) {
  }
}

}  // namespace glyphrun::fuzz
