// Thick armour: while the source item's owner has armour, a flat part of every hit on it is
// taken off, never more than the armour left.
#pragma once

#include "actors/StatModifier.h"

namespace glyphrun {

class ThickArmorStatMod : public StatModifier {
 public:
  void Init() override;
  void End() override;
};

}  // namespace glyphrun
