// Frame time state.
#include "engine/Time.h"

#include <cmath>

#include "engine/Clock.h"

namespace engine {

namespace {
// Keeps one set of frame times for the process: BeginFrame advances it, the getters read it, and
// Reset restores the defaults, time scale 1 included. Between two BeginFrame calls the frame
// values stand still, while a new time scale reads back at once and realtimeSinceStartup asks the
// clock.
struct TimeState {
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  double time = 0;
  double unscaledTime = 0;
  int frameCount = 0;
};
TimeState& State() {
  static TimeState s;
  return s;
}
}  // namespace

float Time::deltaTime() {
  return State().deltaTime;
}
float Time::unscaledDeltaTime() {
  return State().unscaledDeltaTime;
}
float Time::timeScale() {
  return State().timeScale;
}
float Time::time() {
  return static_cast<float>(State().time);
}
float Time::unscaledTime() {
  return static_cast<float>(State().unscaledTime);
}
int Time::frameCount() {
  return State().frameCount;
}
float Time::realtimeSinceStartup() {
  return static_cast<float>(Clock::Get().RealtimeSinceStartup());
}

void Time::SetTimeScale(float scale) {
  if (std::isnan(scale) || scale < 0) return;
  State().timeScale = scale;
}

void Time::BeginFrame(float unscaledDeltaSeconds) {
  TimeState& s = State();
  if (std::isnan(unscaledDeltaSeconds) || unscaledDeltaSeconds < 0) unscaledDeltaSeconds = 0;
  s.unscaledDeltaTime = unscaledDeltaSeconds;
  // Uses the scale in force now, so a change during a frame counts from the next: 0.02 s at scale
  // 0.5 adds 0.01 to time and 0.02 to unscaledTime.
  s.deltaTime = unscaledDeltaSeconds * s.timeScale;
  s.time += s.deltaTime;
  s.unscaledTime += s.unscaledDeltaTime;
  // Wraps instead of overflowing after 2^31 frames.
  s.frameCount = static_cast<int>(static_cast<unsigned>(s.frameCount) + 1u);
}

void Time::Reset() {
  State() = TimeState{};
}

}  // namespace engine
