// Bullets that only some weapons fire. Force and frost bullets are plain bullets; the grappling
// hook keeps the one character it struck and drags it one column a tic while it lives.
#pragma once

#include "actors/Bullet.h"
#include "engine/Handle.h"

namespace glyphrun {

class ForceWandBullet : public Bullet {
 public:
  using Bullet::Bullet;
};

class FrostWandBullet : public Bullet {
 public:
  using Bullet::Bullet;
};

class GrapplingHookBullet : public Bullet {
 public:
  using Bullet::Bullet;

  engine::Handle<Character> impactTarget;

  void UpdateTic() override;
  // After the first hit it strikes nobody else.
  void TestCollisionWithEnemies() override;
  void InflictDamageTo(Damage& damage, Character& actor) override;
};

}  // namespace glyphrun
