// What the game reads of a running seasonal event: its id, its theme music (empty when it has
// none), and the location whose unique items it boosts (empty, 0 for none). The event records
// come with the events.
#pragma once

#include <string>

namespace glyphrun {

struct EventData {
  std::u16string id;
  std::u16string music;
  std::u16string uniqueLocation;
  float uniqueCoeficient = 0;
};

}  // namespace glyphrun
