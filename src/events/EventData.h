// What the game reads of a running seasonal event: its id, its theme music (empty when it
// has none) and its boost of better loot. The event records come with the events.
#pragma once

#include <string>

namespace glyphrun {

struct EventData {
  std::u16string id;
  std::u16string music;
  // The loot boost: above 0 it replaces the factory's unique weight, and with
  // qualityOverQuantity it shifts drops of uniqueLocation towards better kinds.
  float uniqueCoeficient = 0;
  std::u16string uniqueLocation;
  bool qualityOverQuantity = false;
};

}  // namespace glyphrun
