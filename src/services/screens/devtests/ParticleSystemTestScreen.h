// Developer test: four particle scenes (water, smoke, rain, fireworks) picked by four buttons,
// drawn on its own fixed-step loop; in rain a held primary button flashes lightning.
#pragma once

#include <array>
#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "services/screens/devtests/FixedStepLoop.h"

namespace engine {
class GameObject;
}

namespace glyphrun {

class AsciiMouse;
class AsciiParticleLayer;
class AsciiRenderProcedural;
class DialogButton;

class ParticleSystemTestScreen : public engine::Component {
 public:
  enum class State : int { Water = 0, Smoke = 1, Rain = 2, Fireworks = 3 };

  FixedStepLoop loop;
  State initialState = State::Water;
  State currentState = State::Water;
  engine::Handle<AsciiRenderProcedural> asciiRenderer;
  engine::Handle<AsciiParticleLayer> particleLayer;
  engine::Handle<AsciiMouse> mouseCursor;
  // Water, smoke, rain, fireworks, in the order of State.
  std::array<engine::Handle<DialogButton>, 4> buttons;
  std::array<engine::GameObject*, 4> emitterGroups{};

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void ChangeState(State s);
  // The accumulation and tics without drawing.
  void UpdateTics(float deltaTime);
  void Tic();
  void DrawScreen(AsciiRenderProcedural& r);

 private:
  std::array<std::string, 4> buttonPaths_, groupPaths_;
  std::string layerPath_, mousePath_;
};

}  // namespace glyphrun
