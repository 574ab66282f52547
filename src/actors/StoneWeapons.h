// The special stones whose code does little beyond a weapon, and the two components that turn
// each attack of their weapon into ki or experience.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "actors/Weapon.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class MoonStoneWeapon : public Weapon {
 public:
  using Weapon::Weapon;
  void SetState(State newState) override;
};

class QuestStoneWeapon : public Weapon {
 public:
  using Weapon::Weapon;
  void UpdateTic() override;
};

class ResonantClayWeapon : public Weapon {
 public:
  using Weapon::Weapon;
};

class ShinyWeapon : public Weapon {
 public:
  using Weapon::Weapon;
};

// Colours its sprites by its level and reports its use when equipped in play.
class TriskelionWeapon : public Weapon {
 public:
  using Weapon::Weapon;
  void Awake() override;
  void OnDestroy() override;
  void UpdateEquippedColor();

 private:
  int32_t lastLevel_ = -1;
  engine::Subscription equipped_, drawIdle_, drawLeftIdle_;
};

// Gives something on each pass of its weapon into performing, hit or miss, while enabled.
class GainOnAttack : public engine::Component {
 public:
  engine::Handle<Weapon> myWeapon;
  void Awake() override;
  void OnDestroy() override;
  void HandleWeaponStateChange(Weapon& weapon, Weapon::State newState, Weapon::State currentState);

 protected:
  virtual void Gain() = 0;

 private:
  engine::Subscription stateChange_;
};

// 1 Xi an attack.
class XiGainWeapon : public GainOnAttack {
 protected:
  void Gain() override;
};

// 1 experience an attack.
class XpGainWeapon : public GainOnAttack {
 protected:
  void Gain() override;
};

// Gives the stone's sprites the relic colour of its level, once per change of level.
void ColourByLevel(Weapon& stone, int32_t& lastLevel, std::initializer_list<engine::Handle<AsciiSprite>*> sprites);

}  // namespace glyphrun
