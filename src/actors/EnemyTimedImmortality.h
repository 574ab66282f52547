// A timed immortality that ends in death: from its foe's first awake tic the foe carries a
// stability buff and an immortal buff, stuns on it last twice as long, pushes against it go
// twice as far, and after duration tics it dies of its lifetime.
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Enemy;

class EnemyTimedImmortality : public engine::Component {
 public:
  int32_t duration = 150;
  // Loaded from the shipped paths when not set.
  const engine::Template* immortalBuff = nullptr;
  const engine::Template* stabilityBuff = nullptr;
  // The total time at which the foe dies; -1 until it wakes.
  int32_t DeathTime = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

 private:
  void HandleTic();
  void AddBuffs(Enemy& foe);
  engine::Handle<Enemy> foe_;
};

}  // namespace glyphrun
