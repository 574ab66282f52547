// Build constants of the edition. For now only the release date that data records fall back
// to when they name none, and the application version that crash reports carry.
#pragma once

#include "engine/DateTime.h"
#include "persistence/Version.h"

namespace glyphrun {

struct Features {
  // A record without its own release date counts as released from this day on.
  static inline const engine::DateTime RELEASE_DATE = engine::DateTime::FromParts(2019, 8, 8);
  static inline const Version VERSION{4, 33, 0};
};

}  // namespace glyphrun
