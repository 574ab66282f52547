// Makes the actor on its object draw beneath everything else, once, on its first frame.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class CharacterSortUnder : public engine::Component {
 public:
  static constexpr int SORT_UNDER_TIEBREAKER = -9999;

  void Start() override;
};

}  // namespace glyphrun
