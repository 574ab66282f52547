// A weapon: an item the hero holds in a hand. For now whether it equips itself as soon as it
// is received, and what its sounds follow of the attack cycle: the state-change event, the
// cast length, its element and the distance to its target. The cycle comes with combat.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "items/Item.h"
#include "items/ItemData.h"

namespace glyphrun {

class Weapon : public Item {
 public:
  enum class State : int32_t { UI = 0, Waiting = 1, Casting = 2, Performing = 3, Cooldown = 4 };

  using Item::Item;

  bool autoEquip = false;
  ItemData::Element element = ItemData::Element::Stone;
  // Columns to the current target; read only.
  int32_t distanceToTargetX = 0;
  // Raised with (weapon, new state, previous state) when the attack cycle changes state.
  engine::Event<Weapon&, State, State> OnStateChange;

  // The current cast time in tics; the stand-in keeps it as a plain value.
  [[nodiscard]] int32_t GetCastTics() const { return castTics; }
  int32_t castTics = 0;
};

}  // namespace glyphrun
