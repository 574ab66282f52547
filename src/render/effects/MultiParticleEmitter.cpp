// Choosing among sub-emitters.
#include "render/effects/MultiParticleEmitter.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "foundation/Utils.h"
#include "render/effects/EffectFields.h"

namespace glyphrun {

// Forwards emission and movement to child emitters. ReadFields only stores their paths; Awake
// turns these into handles, which Emit and MoveTo then check at each use. Emit picks its targets
// by the selection mode and does not run the base emission, while MoveTo reaches all children
// whatever the mode.
void MultiParticleEmitter::ReadFields(const engine::TemplateFields& f) {
  AsciiParticleEmitter::ReadFields(f);
  emitterSelection = static_cast<SelectionType>(
      EffectFields::Choice(f, "emitterSelection", {u"AllTogether", u"RandomChoice", u"Sequential"},
                           static_cast<int>(emitterSelection)));
  sequentialEmitterIndex = f.Int("sequentialEmitterIndex", sequentialEmitterIndex);
  emitterPaths_.clear();
  for (const std::u16string& path : f.Array("multiEmitters"))
    emitterPaths_.push_back(engine::Utf16ToUtf8(path));
}

void MultiParticleEmitter::Awake() {
  // Without paths the list is left alone, so handles put into multiEmitters by other means
  // survive.
  if (emitterPaths_.empty()) return;
  multiEmitters.clear();
  for (const std::string& path : emitterPaths_) {
    const engine::Transform* t = transform().Find(path);
    AsciiParticleEmitter* e = t ? t->gameObject().GetComponent<AsciiParticleEmitter>() : nullptr;
    if (!e) Utils::LogError("MultiParticleEmitter " + name() + ": no emitter at child '" + path + "'");
    // A failed lookup still adds an empty handle, which keeps indices in line with the paths. A
    // random or sequential pick that lands on it emits nothing.
    multiEmitters.emplace_back(e);
  }
}

void MultiParticleEmitter::Emit() {
  const size_t n = multiEmitters.size();
  if (n == 0) return;
  switch (emitterSelection) {
    case SelectionType::RandomChoice: {
      // The result is used directly as an index, so it must stay below n.
      const auto i = static_cast<size_t>(engine::EngineRandom::Shared().Range(0, static_cast<int>(n)));
      if (AsciiParticleEmitter* e = multiEmitters[i].get()) e->Emit();
      break;
    }
    case SelectionType::Sequential: {
      const long long count = static_cast<long long>(n);
      // The double modulo brings any stored index into range, negative ones included: with 3
      // emitters, -1 becomes (-1 + 3) % 3 = 2, and 7 becomes 1.
      const auto i = static_cast<size_t>(((sequentialEmitterIndex % count) + count) % count);
      // The turn advances before the emission and whether or not the handle resolves, so an empty
      // slot cannot stall the sequence. After slot 2 of 3 comes 0.
      sequentialEmitterIndex = static_cast<int>((i + 1) % n);
      if (AsciiParticleEmitter* e = multiEmitters[i].get()) e->Emit();
      break;
    }
    case SelectionType::AllTogether:
      // Indexing against the current size keeps the loop valid even if an Emit changes the list.
      for (size_t i = 0; i < multiEmitters.size(); ++i) {
        if (AsciiParticleEmitter* e = multiEmitters[i].get()) e->Emit();
      }
      break;
  }
}

void MultiParticleEmitter::MoveTo(engine::Vector3 position) {
  for (const auto& h : multiEmitters) {
    if (AsciiParticleEmitter* e = h.get()) e->MoveTo(position);
  }
}

}  // namespace glyphrun
