// One hit or heal: its kind, amount, who deals it and with which bullet, its tags and critical
// multiplier, and, once applied, the hit points and armour before and after. A plain record,
// held by whoever made it; the actor that takes it keeps nothing of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "actors/TagList.h"
#include "engine/Handle.h"
#include "items/ItemData.h"

namespace glyphrun {

class Bullet;
class Character;

struct Damage {
  enum class Type : int32_t { Melee = 0, Ranged = 1, Dot = 2, Super = 3 };

  Type type = Type::Ranged;
  int32_t amount = 0;
  engine::Handle<Character> Owner;
  engine::Handle<Bullet> bullet;
  // A bullet's hit holds the bullet's own list (TagList::Share), not a copy.
  TagList tags;
  bool isCritical = false;
  float criticalMultiplier = 1;
  // A hit that is not critical shows its amount only when this is set.
  bool showFloatingText = false;
  int32_t targetCountHit = 1;
  int32_t hitpointsLost = 0;
  float armorLost = 0;
  int32_t startHitpoints = 0;
  int32_t endHitpoints = 0;
  float startArmor = 0;
  float endArmor = 0;

  // The owner's element, else the bullet's, else Stone.
  [[nodiscard]] ItemData::Element GetElement() const;
  // Adds the bonus once when it is at least 1 and the actor carries any of the tags.
  void AddBonusDamageForCharacter(const Character& actor, int32_t bonusDamage,
                                  const std::vector<std::u16string>& bonusDamageTo);
};

}  // namespace glyphrun

template <>
struct glyphrun::EnumNames<glyphrun::Damage::Type> {
  using E = glyphrun::Damage::Type;
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::Melee, u"Melee"}, {E::Ranged, u"Ranged"}, {E::Dot, u"Dot"}, {E::Super, u"Super"}};
};
