// The particle layer's tic, draw and camera moves.
#include "render/effects/AsciiParticleLayer.h"

#include <algorithm>

#include "render/effects/AsciiParticle.h"

namespace glyphrun {

void AsciiParticleLayer::AddParticle(AsciiParticle* particle) {
  if (particle) particles_.emplace_back(particle);
}

void AsciiParticleLayer::UpdateTic() {
  // By index, re-reading the length: a particle's tic may add to the layer.
  for (size_t i = 0; i < particles_.size(); ++i) {
    AsciiParticle* p = particles_[i].get();
    if (!p) continue;
    p->UpdateTic();
    if (p->isDead()) dead_.push_back(p);
  }
  // Particles destroyed meanwhile (a scene reset) just leave.
  std::erase_if(particles_, [](const ParticleHandle& h) { return !h; });
  for (AsciiParticle* p : dead_) {
    const auto it = std::find_if(particles_.begin(), particles_.end(),
                                 [&](const ParticleHandle& h) { return h.get() == p; });
    if (it != particles_.end()) particles_.erase(it);
    AsciiParticle::RecycleParticle(p);
  }
  dead_.clear();
}

void AsciiParticleLayer::Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) {
  for (size_t i = 0; i < particles_.size(); ++i) {
    AsciiParticle* p = particles_[i].get();
    if (p && !p->skipGlobalDraw) p->Draw(renderer, offsetX, offsetY);
  }
}

void AsciiParticleLayer::MoveParticles(float translateX, float translateY) {
  for (const auto& h : particles_) {
    if (AsciiParticle* p = h.get()) {
      p->transform().localPosition +=
          engine::Vector3(translateX * p->cameraMoveScale, translateY * p->cameraMoveScale, 0);
    }
  }
}

void AsciiParticleLayer::RecycleAllParticles() {
  // Emptied first, so a recycle that reaches back into the layer sees it empty.
  std::vector<ParticleHandle> all;
  all.swap(particles_);
  for (const auto& h : all) {
    if (AsciiParticle* p = h.get()) AsciiParticle::RecycleParticle(p);
  }
}

}  // namespace glyphrun
