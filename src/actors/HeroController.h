// The base of the components that move the hero (automatic play, directed walks, keys). The
// state machine ticks the enabled ones in order before the hero, and reads their input once
// per frame while playing.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class Hero;

class HeroController : public engine::Component, public IAsciiObject {
 public:
  // The hero on the same object, taken when the controller is created.
  engine::Handle<Hero> hero;

  // "enabled" (default true): a controller that waits for its caller, as the directed walk does.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  virtual void UpdateInput(float /*deltaTime*/) {}
  void UpdateTic() override {}
  // Nothing draws the controllers.
  void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) override {}
};

}  // namespace glyphrun
