// A short line shown over an actor (damage, money, resources): it waits some tics, rises a few
// rows and fades to black, on the frame time; then it removes itself from the level.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "render/grid/AsciiString.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class FloatingText : public engine::Component, public IAsciiObject {
 public:
  enum class State : int32_t { InitialDelay = 0, Traveling = 1, FadingOut = 2, Done = 3 };

  float velocity = 4;
  float targetDistance = 4;
  float maxTravelTime = 2;
  float fadeOutDuration = 1;
  int32_t initialDelay = 0;
  AsciiString message;
  int32_t positionX = 0;
  int32_t positionY = 0;
  State currentState = State::InitialDelay;
  float stateElapsedTime = 0;
  float distanceTraveled = 0;

  [[nodiscard]] AsciiString& Message() { return message; }

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  void SetMessage(std::u16string_view msg) { message.SetValue(msg); }
  void SetState(State newState);
  void Cleanup();
  // Advances the phases by dt seconds (the engine's per-frame update passes the frame time).
  void Advance(float dt);

  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
