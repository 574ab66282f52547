// Randomizers hook into their particle's reset.
#include "render/effects/ParticleRndBase.h"

#include "render/effects/AsciiParticle.h"

namespace glyphrun {

void ParticleRndBase::Awake() {
  AsciiParticle* p = GetComponent<AsciiParticle>();
  if (!p) return;
  p->OnReset.Subscribe(this, [this](AsciiParticle* reset) {
    if (enabled() && reset) Init(*reset);
  });
  if (enabled()) Init(*p);
}

}  // namespace glyphrun
