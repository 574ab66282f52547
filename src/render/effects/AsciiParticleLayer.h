// The live particles of one view: ticked once per tic, drawn once per frame over the
// content, moved with the camera; dead ones go back to their pool.
#pragma once

#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "render/effects/AsciiParticle.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;

class AsciiParticleLayer : public engine::Component, public IAsciiObject {
 public:
  // The running game's layer of the screens (true) or of the play view (false), as the state
  // machine offers them; empty while no machine runs, and emitters then take any layer.
  static inline std::function<engine::Handle<AsciiParticleLayer>(bool ui)> runningLayer;

  virtual void AddParticle(AsciiParticle* particle);
  void UpdateTic() override;
  // Later particles overwrite earlier ones in the same cell.
  void Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) override;
  // Shifts every live particle by the translation times its cameraMoveScale.
  virtual void MoveParticles(float translateX, float translateY);
  virtual void RecycleAllParticles();

  // In order of addition.
  [[nodiscard]] const std::vector<ParticleHandle>& particles() const { return particles_; }

 private:
  std::vector<ParticleHandle> particles_;
  std::vector<AsciiParticle*> dead_;
};

}  // namespace glyphrun
