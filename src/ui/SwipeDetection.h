// Turns raw touches (screen pixels, y upward) into four static swipe events carrying the
// seconds since the touch began: a touch that travels more than SWIPE_THRESHOLD pixels along
// its main axis is a swipe, and a long drag raises one for every further threshold.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"

namespace glyphrun {

class SwipeDetection : public engine::Component {
 public:
  using SwipeEvent = engine::Event<float>;
  [[nodiscard]] static SwipeEvent& OnSwipeUp();
  [[nodiscard]] static SwipeEvent& OnSwipeDown();
  [[nodiscard]] static SwipeEvent& OnSwipeLeft();
  [[nodiscard]] static SwipeEvent& OnSwipeRight();

  engine::Vector2 fingerDownPos;
  engine::Vector2 fingerUpPos;
  bool detectSwipeAfterRelease = false;
  float SWIPE_THRESHOLD = 20;
  float beginTime = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Update() override;

  [[nodiscard]] float VerticalMoveValue() const;
  [[nodiscard]] float HorizontalMoveValue() const;

 private:
  void CheckSwipe();
};

}  // namespace glyphrun
