// An animation that also slides its sprite across the screen over a set time: the canoe on the
// river. It ends when the slide ends, however many pages it has.
#pragma once

#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

class CanoeAnimation : public AsciiAnimation {
 public:
  static constexpr float MIN_MOVE_DURATION = 0.1f;

  // Start the slide again when it ends.
  bool loopTake = false;
  int initialPivotX = 3;
  int finalPivotX = -49;
  float canoeMoveDuration = 10;
  float _canoeMoveElapsedTime = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;
  void Play() override;
  // The pages wrap or hold on the last one; only the slide ends the animation.
  void UpdateWithDeltaTime(float delta) override;

 private:
  void RestartSlide();
};

}  // namespace glyphrun
