// Creates particles from particle templates at random places inside its rectangle (the
// object's position and its x and y scale) and adds them to a particle layer.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"

namespace engine {
struct Template;
}

namespace glyphrun {

class AsciiParticle;
class AsciiParticleLayer;

class AsciiParticleEmitter : public engine::Component {
 public:
  enum class LayerType { Gameplay = 0, UI = 1 };
  enum class ParticleSelectionType { RandomPrefab = 0, Sequential = 1, SequentialPerEmission = 2 };

  LayerType layerType = LayerType::Gameplay;
  // Both inclusive.
  int minParticles = 1;
  int maxParticles = 1;
  ParticleSelectionType particleSelection = ParticleSelectionType::RandomPrefab;
  // Null entries emit nothing in their slot.
  std::vector<const engine::Template*> particlePrefabs;
  // One emission; a slot is null where no particle could be made.
  engine::Event<const std::vector<AsciiParticle*>&> OnParticlesEmitted;
  int sequentialPrefabIndex = 0;

  // On the template: particlePrefabs is an array of template paths.
  void ReadFields(const engine::TemplateFields& fields) override;
  // The first frame looks the layer up.
  void Start() override;

  // The layer emitted into, looked up when missing.
  [[nodiscard]] AsciiParticleLayer* particleLayer();
  void SetParticleLayer(AsciiParticleLayer* layer);
  // When it has none: the state machine's layer of this emitter's type, else any layer in
  // the scene.
  void LookUpLayer();

  virtual void InitParticle(AsciiParticle& particle);
  [[nodiscard]] virtual AsciiParticle* MakeParticle();
  virtual void Emit();
  virtual void MoveTo(engine::Vector3 position);

 private:
  engine::Handle<AsciiParticleLayer> particleLayer_;
};

}  // namespace glyphrun
