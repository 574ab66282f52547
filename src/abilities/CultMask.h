// The cult mask, a worn weapon with passive powers: cult foes ahead sleep until the hero is
// within a cell, killing such a sleeper wakes the cult around, the hero's oldest buff is
// stretched every few tics, and the hero's body takes the mask's rarity colour.
#pragma once

#include <cstdint>

#include "actors/Weapon.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
class WeaponActivatedAbility;
struct Damage;

class CultMask : public Weapon {
 public:
  using Weapon::Weapon;

  // Cult foes at most this far ahead of the hero sleep until it is within WAKE_DISTANCE.
  static constexpr int32_t SLEEP_REACH = 60;
  static constexpr int32_t WAKE_DISTANCE = 1;
  // Killing a cult sleeper wakes cult foes at most this far ahead.
  static constexpr int32_t WAKE_REACH = 50;

  // Raised each time the mask stretches a buff by a tic (the mask's goals count them).
  static inline engine::Event<> OnBuffExtended;

  engine::Handle<WeaponActivatedAbility> activatedAbility;
  int32_t extendCounter = 0;

  void Awake() override;
  void HandleEquipped() override;
  void HandleUnequipped() override;
  void UpdateTic() override;
  void HandleCharacterDied(Character* character, const Damage* damage);

 private:
  [[nodiscard]] float Stat(std::u16string_view statId);
};

}  // namespace glyphrun
