// The star stone: draws the pickups ahead of its holder towards it, accelerating, and collects
// them on contact; its colour follows its level.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "actors/Weapon.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Pickup;

class StarStoneWeapon : public Weapon {
 public:
  using Weapon::Weapon;

  struct PickupStruct {
    engine::Handle<Pickup> pickup;
    float offsetX = 0, offsetZ = 0, velX = 0, velZ = 0;
  };

  int32_t suckDistance = 20;
  float acceleration = 0.2f;
  float velocityZ = 0.25f;
  int32_t lastHeroX = -1;
  std::vector<PickupStruct> activePickups;
  std::map<const Pickup*, PickupStruct> activePickupsDict;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;
  void UpdateTic() override;
  void CheckForPickups();
  void UpdateActivePickups();
  void UpdateEquippedColor();

 private:
  void Forget(const Pickup* pickup);
  std::vector<PickupStruct> toExecute_;
  int32_t lastLevel_ = -1;
  engine::Subscription unequipped_, cleanedUp_, drawIdle_, drawLeftIdle_;
};

}  // namespace glyphrun
