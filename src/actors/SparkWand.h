// The wands. The fireball wand is a plain weapon; the spark wand fires shot after shot while
// its counter lasts, one per pass through performing, counted over the weapon's whole life.
#pragma once

#include <cstdint>

#include "actors/Weapon.h"

namespace glyphrun {

class FireballWand : public Weapon {
 public:
  using Weapon::Weapon;
};

class SparkWand : public Weapon {
 public:
  using Weapon::Weapon;

  // Set on the template; nothing refills it.
  int32_t shotsRemaining = 0;

  // A performing phase under one tic is refused: logged, and read as one tic.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Execute() override;
  // Entering cooldown with shots left goes straight back to performing and fires again; that
  // needs a performing phase of at least one tic.
  void SetState(State newState) override;
};

}  // namespace glyphrun
