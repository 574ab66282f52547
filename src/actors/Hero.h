// The player character. For now the states and calls that a run makes of it, kept as plain
// values: a move destination is remembered, not walked to, and the hands hold weapons
// without the equipping rules.
#pragma once

#include <cstdint>
#include <memory>

#include "actors/Character.h"
#include "actors/Faerie.h"
#include "actors/HeroAI.h"
#include "actors/Weapon.h"
#include "engine/Handle.h"

namespace glyphrun {

class Hero : public Character {
 public:
  enum class State : int32_t {
    Store = 0,
    Idle = 1,
    Walking = 2,
    PickingUp = 3,
    Attacking = 4,
    Pulling = 5,
    Choked = 6
  };

  State currentState = State::Idle;
  bool renderingEnabled = true;
  bool canChangeEquipment = true;
  bool cinematicHideRightWeapon = false;
  engine::Handle<Faerie> faerie;
  // The longest reach the hero has without weapons, and with them until weapons exist.
  int32_t bareHandRange = 1;
  // Where SetMoveDestination last sent the hero.
  bool hasMoveDestination = false;
  int32_t moveDestinationX = 0;
  int32_t moveDestinationZ = 0;
  LookDirection lookDirectionOnArrival = LookDirection::None;

  void SetState(State state) { currentState = state; }
  void StopAttacking() {}
  void CancelAttack() {}
  void ReplenishHitpoints() {}
  void ResetMovementValues() {
    if (HeroAI* ai = GetComponent<HeroAI>()) {
      ai->moveStepAccumulatorX = 30;
      ai->moveStepAccumulatorZ = 30;
    }
  }
  void PauseAI(float seconds) {
    if (HeroAI* ai = GetComponent<HeroAI>()) ai->PauseForSeconds(seconds);
  }
  // Enables the AI, ends its pause and any walk to a destination.
  void RestoreAI() {
    if (HeroAI* ai = GetComponent<HeroAI>()) {
      ai->SetEnabled(true);
      ai->remainingPause = 0;
    }
    hasMoveDestination = false;
  }
  // Disables the AI; the cinematic walk to x, z is the hero's own business.
  void SetMoveDestination(int32_t x, int32_t z, LookDirection lookDirectionOnArrivalValue) {
    if (HeroAI* ai = GetComponent<HeroAI>()) ai->SetEnabled(false);
    hasMoveDestination = true;
    moveDestinationX = x;
    moveDestinationZ = z;
    lookDirectionOnArrival = lookDirectionOnArrivalValue;
  }
  [[nodiscard]] int32_t ComputeMaxWeaponRange() const { return bareHandRange; }
  [[nodiscard]] Weapon* LeftHand() const { return leftHand_.get(); }
  [[nodiscard]] Weapon* RightHand() const { return rightHand_.get(); }
  void SetLeftHand(Weapon* weapon) { leftHand_ = engine::Handle<Weapon>(weapon); }
  void SetRightHand(Weapon* weapon) { rightHand_ = engine::Handle<Weapon>(weapon); }
  // Until the equipping rules exist: the right hand first, the left when it is taken.
  void Equip(Weapon* weapon) {
    if (!weapon || weapon == LeftHand() || weapon == RightHand()) return;
    if (!RightHand()) {
      SetRightHand(weapon);
    } else {
      SetLeftHand(weapon);
    }
  }
  void EquipLeft(Weapon* weapon) {
    if (weapon && weapon == RightHand()) SetRightHand(nullptr);
    SetLeftHand(weapon);
  }
  void EquipRight(Weapon* weapon) {
    if (weapon && weapon == LeftHand()) SetLeftHand(nullptr);
    SetRightHand(weapon);
  }
  // Empties the hand that holds the weapon, the left one checked first.
  void Unequip(Weapon* weapon) {
    if (!weapon || !canChangeEquipment) return;
    if (LeftHand() == weapon) {
      SetLeftHand(nullptr);
    } else if (RightHand() == weapon) {
      SetRightHand(nullptr);
    }
  }

 private:
  engine::Handle<Weapon> leftHand_;
  engine::Handle<Weapon> rightHand_;
};

}  // namespace glyphrun
