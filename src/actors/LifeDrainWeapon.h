// The look of a draining weapon: each hit its holder lands sends a burst of particles from the
// victim's head back to the holder's, and a drain animation plays over the holder.
#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiRenderProcedural;
class BurstAndGatherEmitter;
class Character;
class Weapon;
struct Damage;

class LifeDrainWeapon : public engine::Component {
 public:
  // ---- Set on the template (child object names).
  engine::Handle<BurstAndGatherEmitter> burstEmitter;
  engine::Handle<AsciiAnimation> drainVFX;

  // ---- Live.
  engine::Handle<Weapon> myWeapon;
  // The weapon's holder, learnt at the first damage event that finds one.
  engine::Handle<Character> myOwner;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

  void HandleTookDamage(Character* character, const Damage& damage);
  void HandleDraw(AsciiRenderProcedural& r, int x, int y);

 private:
  engine::Subscription tookDamage_;
  engine::Subscription postDraw_;
  std::string emitterPath_;
  std::string vfxPath_;
};

}  // namespace glyphrun
