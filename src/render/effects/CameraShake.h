// Shakes the screen: tilts the grid camera's object by small random rotations about x and y
// whose size decays with the square of the time left; requests add up. The player's
// camera-shake switch turns it off.
#pragma once

#include "engine/Component.h"
#include "engine/Singleton.h"

namespace glyphrun {

class CameraShake : public engine::Component, public engine::Singleton<CameraShake> {
 public:
  float shakeAmount = 0;
  float shakeDuration = 0;
  float startAmount = 0;
  float startDuration = 0;
  bool isRunning = false;
  bool smooth = false;
  float smoothAmount = 5;
  float shakeAmountInFrame = 0;

  [[nodiscard]] static CameraShake* singleton() { return instance(); }

  // amount in degrees, duration in seconds, on the scene's shake (nothing without one). The
  // same amount twice in one frame counts once.
  static void ShakeCamera(float amount, float duration);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;
  void LateUpdate() override;

 private:
  void AddShake(float amount, float duration);
  // One pass of the shake routine; the last one levels the camera and ends it.
  void RoutineStep();
  // A new frame starts with nothing added in it, whichever component asks first.
  void BeginFrameIfNew();

  int frameOfAmount_ = -1;
  int frameOfStep_ = -1;
};

}  // namespace glyphrun
