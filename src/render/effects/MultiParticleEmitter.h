// Fires other emitters instead of its own templates: all of them, one at random, or each
// in turn.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "render/effects/AsciiParticleEmitter.h"

namespace glyphrun {

class MultiParticleEmitter : public AsciiParticleEmitter {
 public:
  enum class SelectionType { AllTogether = 0, RandomChoice = 1, Sequential = 2 };

  SelectionType emitterSelection = SelectionType::AllTogether;
  std::vector<engine::Handle<AsciiParticleEmitter>> multiEmitters;
  int sequentialEmitterIndex = 0;

  // On the template multiEmitters is an array of paths of child objects.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void Emit() override;
  // Moves the sub-emitters, not itself.
  void MoveTo(engine::Vector3 position) override;

 private:
  std::vector<std::string> emitterPaths_;
};

}  // namespace glyphrun
