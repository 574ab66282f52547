// The base emitter: layer lookup, the count per emission and the template choice.
#include "render/effects/AsciiParticleEmitter.h"

#include <algorithm>
#include <climits>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "engine/Templates.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "render/effects/AsciiParticle.h"
#include "render/effects/AsciiParticleLayer.h"
#include "render/effects/EffectFields.h"

namespace glyphrun {

namespace {

// An index kept in range of a list that may have shrunk since it was set.
size_t Wrap(int index, size_t count) {
  // count must not be 0; callers check for an empty list first. Adding n brings negative
  // remainders back into range: with three entries, -1 gives 2 and 5 gives 2.
  const long long n = static_cast<long long>(count);
  return static_cast<size_t>(((static_cast<long long>(index) % n) + n) % n);
}

}  // namespace

void AsciiParticleEmitter::ReadFields(const engine::TemplateFields& f) {
  EffectFields::Placement(f, transform());
  // Clamped before the cast, so the result is one of the two enumerators: 7 becomes UI, -3 becomes
  // Gameplay.
  layerType =
      static_cast<LayerType>(engine::Mathf::Clamp(f.Int("layerType", static_cast<int>(layerType)), 0, 1));
  minParticles = f.Int("minParticles", minParticles);
  maxParticles = f.Int("maxParticles", maxParticles);
  particleSelection = static_cast<ParticleSelectionType>(
      EffectFields::Choice(f, "particleSelection", {u"RandomPrefab", u"Sequential", u"SequentialPerEmission"},
                           static_cast<int>(particleSelection)));
  // A missing field keeps the present list; a present one replaces it, even when its array is
  // empty.
  if (f.Has("particlePrefabs")) {
    particlePrefabs.clear();
    for (const std::u16string& path : f.Array("particlePrefabs")) {
      // An empty path still takes a place as null, so the positions used by the sequential modes
      // match the template's array.
      particlePrefabs.push_back(path.empty() ? nullptr : engine::Templates::Load(engine::Utf16ToUtf8(path)));
    }
  }
  sequentialPrefabIndex = f.Int("sequentialPrefabIndex", sequentialPrefabIndex);
}

void AsciiParticleEmitter::Start() {
  LookUpLayer();
}

AsciiParticleLayer* AsciiParticleEmitter::particleLayer() {
  // Repeated on each call: it returns at once while the layer lives and finds another after the
  // old one is destroyed.
  LookUpLayer();
  return particleLayer_.get();
}

void AsciiParticleEmitter::SetParticleLayer(AsciiParticleLayer* layer) {
  // Passing null makes the next lookup choose a layer again.
  particleLayer_ = engine::Handle<AsciiParticleLayer>(layer);
}

void AsciiParticleEmitter::LookUpLayer() {
  if (particleLayer_) return;
  if (AsciiParticleLayer::runningLayer) {
    // Once this hook is set, its answer is final even when empty; the search through the scene
    // serves only when there is no hook.
    particleLayer_ = AsciiParticleLayer::runningLayer(layerType == LayerType::UI);
    return;
  }
  particleLayer_ =
      engine::Handle<AsciiParticleLayer>(engine::World::Get().FindObjectOfType<AsciiParticleLayer>());
}

void AsciiParticleEmitter::InitParticle(AsciiParticle& particle) {
  engine::EngineRandom& rng = engine::EngineRandom::Shared();
  const engine::Vector3 scale = transform().lossyScale();
  // Offsets run from 0 up to the scale, so the object's position is the corner with the smallest x
  // and y, not the centre. x is drawn before y; swapping them changes the result for a given
  // random sequence.
  const float dx = rng.Range(0.0f, scale.x);
  const float dy = rng.Range(0.0f, scale.y);
  particle.transform().localPosition = transform().position() + engine::Vector3(dx, dy, 0);
}

AsciiParticle* AsciiParticleEmitter::MakeParticle() {
  if (particlePrefabs.empty()) return nullptr;
  const size_t n = particlePrefabs.size();
  size_t index = 0;
  switch (particleSelection) {
    case ParticleSelectionType::RandomPrefab:
      // The integer Range leaves out its upper bound, so n entries give 0 to n - 1.
      index = static_cast<size_t>(engine::EngineRandom::Shared().Range(0, static_cast<int>(n)));
      break;
    case ParticleSelectionType::Sequential:
      index = Wrap(sequentialPrefabIndex, n);
      // Stored already wrapped: with three entries, index 2 is used and 0 is kept for the next
      // particle. A null entry uses up its turn too.
      sequentialPrefabIndex = static_cast<int>((index + 1) % n);
      break;
    case ParticleSelectionType::SequentialPerEmission:
      // Read without advancing, so the whole emission shares one template; Emit moves the index on
      // afterwards.
      index = Wrap(sequentialPrefabIndex, n);
      break;
  }
  const engine::Template* prefab = particlePrefabs[index];
  if (!prefab) return nullptr;
  AsciiParticle* p = AsciiParticle::InstantiateFromPrefab(prefab);
  // Has to follow InstantiateFromPrefab, whose reset puts back the template's position.
  if (p) InitParticle(*p);
  return p;
}

void AsciiParticleEmitter::Emit() {
  if (particlePrefabs.empty()) {
    Utils::LogError(u"Cannot emit from emitter " + engine::Utf8ToUtf16(name()) +
                        u" because the Particle Prefab array is empty.",
                    &gameObject());
    return;
  }
  AsciiParticleLayer* layer = particleLayer();
  if (!layer) {
    Utils::LogError(u"Cannot emit from emitter " + engine::Utf8ToUtf16(name()) +
                        u" because the Particle Layer is missing.",
                    &gameObject());
    return;
  }
  // Inclusive bounds; the upper one cannot pass the int limit.
  const int upper = maxParticles == INT_MAX ? INT_MAX : maxParticles + 1;
  // A negative draw counts as 0; the event is then still raised, with an empty list.
  const int count = std::max(engine::EngineRandom::Shared().Range(minParticles, upper), 0);
  // Sized up front, so a failed particle leaves a null in its own slot and the others keep their
  // positions.
  std::vector<AsciiParticle*> emitted(static_cast<size_t>(count), nullptr);
  for (AsciiParticle*& slot : emitted) {
    AsciiParticle* p = MakeParticle();
    if (!p) continue;
    slot = p;
    // Added before the event, so listeners get particles that are already in the layer.
    layer->AddParticle(p);
  }
  OnParticlesEmitted.Raise(emitted);
  // The list is tested again because a listener may have emptied it, and a remainder by 0 is
  // undefined.
  if (particleSelection == ParticleSelectionType::SequentialPerEmission && !particlePrefabs.empty()) {
    sequentialPrefabIndex =
        static_cast<int>((Wrap(sequentialPrefabIndex, particlePrefabs.size()) + 1) % particlePrefabs.size());
  }
}

void AsciiParticleEmitter::MoveTo(engine::Vector3 position) {
  transform().SetPosition(position);
}

}  // namespace glyphrun
