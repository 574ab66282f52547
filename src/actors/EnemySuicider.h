// A walking bomb: once awake it plays a fuse, and when the hero comes close or a hit would
// kill it, it starts an explosion, blows up a few tics later, hurts a hero within the blast
// and dies. EnemySuiciderOnFire also goes off when any fire debuff is put on anyone.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/sprites/IntPosition.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class Character;
class Enemy;
class Sfx;
struct Damage;

class EnemySuicider : public engine::Component {
 public:
  int32_t explodeDistance = 2;
  bool explodeIfKilled = true;
  bool missOnEvasion = true;
  const engine::Template* explosionPrefab = nullptr;
  IntPosition explosionOffset;
  std::u16string engagingLoopSfx;
  std::u16string explosionSfx;
  std::u16string movementSfx;
  int32_t damageDelay = 4;
  float baseDamage = 10;
  float damagePerLevel = 0;
  int32_t damageRange = 8;
  float camShakeAmount = 2;
  float camShakeDuration = 0.3f;
  bool isExploding = false;
  engine::Handle<Sfx> fuseSound;
  int32_t lastX = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // A fuse still playing stops with its foe.
  void OnDestroy() override;
  virtual void BeginExplosion();
  // The blast on the hero, when it stands within reach.
  void DealBlast();
  [[nodiscard]] Enemy* foe() const { return foe_.get(); }

 protected:
  engine::Handle<Enemy> foe_;

 private:
  void HandleTic();
  void HandleGoingToTakeDamage(Character* c, Damage& damage);
};

class EnemySuiciderOnFire : public EnemySuicider {
 public:
  void Awake() override;
};

}  // namespace glyphrun
