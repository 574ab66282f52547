// A weapon: an item the hero holds in a hand. For now its hand rule, whether it equips itself
// as soon as it is received, and what its sounds follow of the attack cycle: the state-change
// event, the cast length and the distance to its target. The cycle comes with combat.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/Event.h"
#include "engine/TemplateFields.h"
#include "foundation/core/EnumNames.h"
#include "items/Item.h"
#include "items/ItemData.h"

namespace glyphrun {

class Weapon : public Item {
 public:
  enum class State : int32_t { UI = 0, Waiting = 1, Casting = 2, Performing = 3, Cooldown = 4 };
  enum class HandType : int32_t {
    LeftOrRight = 0,
    LeftOnly = 1,
    RightOnly = 2,
    DoubleHanded = 3,
    CannotEquip = 4
  };

  using Item::Item;

  HandType handType = HandType::LeftOrRight;
  bool autoEquip = false;
  // The damage every bullet of this weapon starts from.
  int32_t baseDamage = 1;
  // Which hand holds it; the hero sets it when equipping.
  bool IsOnRightHand = true;
  // Columns to the current target; read only.
  int32_t distanceToTargetX = 0;
  // Raised with (weapon, new state, previous state) when the attack cycle changes state.
  engine::Event<Weapon&, State, State> OnStateChange;

  // The current cast time in tics; the stand-in keeps it as a plain value.
  [[nodiscard]] int32_t GetCastTics() const { return castTics; }
  int32_t castTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Weapon::HandType> {
  using E = glyphrun::Weapon::HandType;
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::LeftOrRight, u"LeftOrRight"},
                                                                  {E::LeftOnly, u"LeftOnly"},
                                                                  {E::RightOnly, u"RightOnly"},
                                                                  {E::DoubleHanded, u"DoubleHanded"},
                                                                  {E::CannotEquip, u"CannotEquip"}};
};

namespace glyphrun {

inline void Weapon::ReadFields(const engine::TemplateFields& fields) {
  Item::ReadFields(fields);
  if (auto raw = fields.Raw("handType")) handType = TryEnumFromName<HandType>(*raw).value_or(handType);
  autoEquip = fields.Bool("autoEquip", autoEquip);
  baseDamage = fields.Int("baseDamage", baseDamage);
  castTics = fields.Int("cast", castTics);
}

}  // namespace glyphrun
