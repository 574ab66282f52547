// The tolerant formatter.
#include "foundation/core/FormatTolerant.h"

#include "foundation/core/FormatError.h"

namespace glyphrun {

// Tries FormatWith first and, when it throws a FormatError, returns the format text unchanged,
// braces included.
std::u16string FormatTolerant(std::u16string_view format, std::span<const FormatArg> args) {
  try {
    return FormatWith(format, args);
  } catch (const FormatError&) {
    return std::u16string(format);
  }
}

}  // namespace glyphrun
