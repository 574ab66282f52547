// The drift of a decoration (spawners attach it to the scenery they drop).
#pragma once

#include "actors/CharacterTravelComponent.h"

namespace glyphrun {

class DecorationTravelComponent : public CharacterTravelComponent {
 protected:
  [[nodiscard]] Character* FindMoved() const override;
};

}  // namespace glyphrun
