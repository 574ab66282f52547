// The floating text's phases and its darkening draw.
#include "game/level/FloatingText.h"

#include <cmath>

#include "actors/ActorRun.h"
#include "engine/TemplateFields.h"
#include "engine/World.h"
#include "foundation/Utils.h"
#include "game/level/Level.h"

namespace glyphrun {

// Takes a short text through a wait, a rise and a fade, then off the level. Each frame Update
// hands the frame time to Advance, which adds it to the current phase's time and calls SetState
// when the phase ends. SetState restarts that time and, for Done, has Cleanup remove the text.
// Draw reads the same state, so nothing shows during the wait.
void FloatingText::ReadFields(const engine::TemplateFields& fields) {
  velocity = fields.Float("velocity", velocity);
  targetDistance = fields.Float("targetDistance", targetDistance);
  maxTravelTime = fields.Float("maxTravelTime", maxTravelTime);
  fadeOutDuration = fields.Float("fadeOutDuration", fadeOutDuration);
  message.ReadFields(fields);
}

void FloatingText::Update() {
  Advance(Utils::deltaTime());
}

void FloatingText::SetState(State newState) {
  if (newState == State::Done) Cleanup();
  currentState = newState;
  stateElapsedTime = 0;
}

void FloatingText::Cleanup() {
  // The level's draw list holds a plain pointer to this object, so the entry goes before the
  // object is destroyed.
  if (Level* level = ActorRun::TheLevel()) level->RemoveObject(this);
  if (alive()) engine::World::Get().Destroy(&gameObject());
}

void FloatingText::Advance(float dt) {
  stateElapsedTime += dt;
  if (currentState == State::InitialDelay) {
    // The delay counts tics at 30 a second: 15 gives half a second.
    if (stateElapsedTime < static_cast<float>(initialDelay) / 30.0f) return;
    SetState(State::Traveling);
  }
  // This is no else branch: a text whose wait has just ended starts to rise in the same call.
  if (currentState == State::Traveling) {
    distanceTraveled += velocity * dt;
    if (distanceTraveled >= targetDistance) {
      distanceTraveled = targetDistance;
      SetState(State::FadingOut);
    } else if (stateElapsedTime >= maxTravelTime) {
      // The time limit ends the rise of a text too slow to reach its distance, or with no
      // velocity.
      SetState(State::FadingOut);
    }
  }
  if (currentState == State::FadingOut && stateElapsedTime >= fadeOutDuration) SetState(State::Done);
}

void FloatingText::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + positionX;
  // Whole rows only: a distance of 2.7 lifts the text 2 rows.
  const int y = offsetY + positionY - static_cast<int>(std::floor(distanceTraveled));
  if (currentState == State::Traveling) {
    message.Draw(r, x, y);
  } else if (currentState == State::FadingOut) {
    const engine::Color c = message.color;
    // Share of the fade done; a duration of zero counts as fully faded and avoids the division. At
    // 0.25 a red of 0.8 is drawn as 0.6.
    const float f = fadeOutDuration > 0 ? engine::Mathf::Clamp01(stateElapsedTime / fadeOutDuration) : 1.0f;
    const engine::Color black{0, 0, 0, 1};
    const engine::Color shade{c.r + (black.r - c.r) * f, c.g + (black.g - c.g) * f, c.b + (black.b - c.b) * f,
                              c.a + (black.a - c.a) * f};
    message.Draw(r, x, y, shade);
  }
}

}  // namespace glyphrun
