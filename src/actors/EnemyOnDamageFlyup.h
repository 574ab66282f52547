// A warning when its foe is hurt: a fly-up over the attacker, and from then on a red arrow
// bobbing at the bottom left of the grid.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiRenderProcedural;
class Enemy;

class EnemyOnDamageFlyup : public engine::Component {
 public:
  bool doArrow = false;

  void Awake() override;
  void DrawArrow(AsciiRenderProcedural& r) const;

 private:
  engine::Handle<Enemy> foe_;
};

}  // namespace glyphrun
