// A version number (major, minor, revision). For now only what the crash report needs: its
// text; parsing and comparison come with saves.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/core/Format.h"

namespace glyphrun {

struct Version {
  int32_t major = 0;
  int32_t minor = 0;
  int32_t revision = 0;

  // "4.33.0"
  [[nodiscard]] std::u16string ToString() const { return Format(u"{0}.{1}.{2}", major, minor, revision); }
};

}  // namespace glyphrun
