// The scenery actor, and the base of the locations' scene pieces: it dies once it lies far
// enough behind the hero.
#pragma once

#include <cstdint>

#include "actors/Character.h"

namespace glyphrun {

class Decoration : public Character {
 public:
  // Columns from the hero to the decoration's right edge below which it goes (negative: behind).
  int32_t distanceToCleanup = -50;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() override;
};

}  // namespace glyphrun
