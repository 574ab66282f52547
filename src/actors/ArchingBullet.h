// A lobbed projectile: it flies in an arc from where it was fired to its target's head over a
// fixed number of tics, following a moving target at its homing speed, tests contact once on
// arrival, and otherwise falls to the ground.
#pragma once

#include <cstdint>

#include "actors/Bullet.h"

namespace glyphrun {

class ArchingBullet : public Bullet {
 public:
  int32_t travelTics = 20;
  float arcHeight = 6;
  float homingSpeed = 0.35f;
  int32_t elapsedTics = 0;
  bool missed = false;
  bool firstTic = true;
  float aimedX = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void UpdateTic() override;
};

}  // namespace glyphrun
