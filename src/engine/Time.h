// Frame time, the engine time scale and real time, as World::Frame sets them each frame.
#pragma once

namespace engine {

class Time {
 public:
  // Seconds of the current frame, scaled by timeScale (0 while paused).
  [[nodiscard]] static float deltaTime();
  [[nodiscard]] static float unscaledDeltaTime();
  [[nodiscard]] static float timeScale();
  // Negative and NaN scales are refused (kept at the old value).
  static void SetTimeScale(float scale);
  // Scaled and unscaled seconds since the first frame, at the start of this frame.
  [[nodiscard]] static float time();
  [[nodiscard]] static float unscaledTime();
  // Frames run so far; the first frame is 1.
  [[nodiscard]] static int frameCount();
  // Real seconds since start-up, from the clock source (moves within a frame too).
  [[nodiscard]] static float realtimeSinceStartup();

  // Called by World::Frame. A negative or NaN frame time counts as 0.
  static void BeginFrame(float unscaledDeltaSeconds);
  static void Reset();
};

}  // namespace engine
