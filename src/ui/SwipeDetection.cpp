// Judging touches as swipes.
#include "ui/SwipeDetection.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace {

// Never destroyed: subscribers may leave while the program ends.
SwipeDetection::SwipeEvent& MakeEvent() {
  return *new SwipeDetection::SwipeEvent;
}

}  // namespace

// The event is made at the first call and shared by every instance, so subscribing needs no
// component to exist yet. The other three work alike.
SwipeDetection::SwipeEvent& SwipeDetection::OnSwipeUp() {
  static SwipeEvent& e = MakeEvent();
  return e;
}
SwipeDetection::SwipeEvent& SwipeDetection::OnSwipeDown() {
  static SwipeEvent& e = MakeEvent();
  return e;
}
SwipeDetection::SwipeEvent& SwipeDetection::OnSwipeLeft() {
  static SwipeEvent& e = MakeEvent();
  return e;
}
SwipeDetection::SwipeEvent& SwipeDetection::OnSwipeRight() {
  static SwipeEvent& e = MakeEvent();
  return e;
}

void SwipeDetection::ReadFields(const engine::TemplateFields& f) {
  detectSwipeAfterRelease = f.Bool("detectSwipeAfterRelease", detectSwipeAfterRelease);
  SWIPE_THRESHOLD = f.Float("SWIPE_THRESHOLD", SWIPE_THRESHOLD);
}

// Goes by use, not by name: fingerUpPos is where the current stroke started and fingerDownPos is
// the latest position.
void SwipeDetection::Update() {
  const int count = engine::Input::touchCount();
  for (int i = 0; i < count; ++i) {
    const engine::Touch touch = engine::Input::GetTouch(i);
    switch (touch.phase) {
      case engine::TouchPhase::Began:
        fingerUpPos = touch.position;
        fingerDownPos = touch.position;
        // Set only here, so when one drag raises several swipes, each carries the time since the
        // touch began, not since the previous swipe.
        beginTime = engine::Time::realtimeSinceStartup();
        break;
      case engine::TouchPhase::Moved:
        // With this flag moves are ignored, and one check at the release judges the whole path.
        if (detectSwipeAfterRelease) break;
        fingerDownPos = touch.position;
        CheckSwipe();
        break;
      // Without the flag this judges just the stretch left since the last swipe.
      case engine::TouchPhase::Ended:
        fingerDownPos = touch.position;
        CheckSwipe();
        break;
      default:
        break;
    }
  }
}

float SwipeDetection::VerticalMoveValue() const {
  return std::fabs(fingerDownPos.y - fingerUpPos.y);
}

float SwipeDetection::HorizontalMoveValue() const {
  return std::fabs(fingerDownPos.x - fingerUpPos.x);
}

// Both comparisons are strict: with a threshold of 20, a move of exactly 20 is no swipe, and
// neither is a perfect diagonal such as 30 by 30.
void SwipeDetection::CheckSwipe() {
  const float dy = VerticalMoveValue();
  const float dx = HorizontalMoveValue();
  const float seconds = engine::Time::realtimeSinceStartup() - beginTime;
  if (dy > SWIPE_THRESHOLD && dy > dx) {
    Utils::Log(u"Vertical Swipe Detected!");
    if (fingerDownPos.y - fingerUpPos.y > 0) {
      OnSwipeUp().Raise(seconds);
    } else {
      OnSwipeDown().Raise(seconds);
    }
  } else if (dx > SWIPE_THRESHOLD && dx > dy) {
    Utils::Log(u"Horizontal Swipe Detected!");
    if (fingerDownPos.x - fingerUpPos.x > 0) {
      OnSwipeRight().Raise(seconds);
    } else {
      OnSwipeLeft().Raise(seconds);
    }
  } else {
    Utils::Log(u"No Swipe Detected!");
    // Leaves the start where it is, so that small moves add up until they pass the threshold.
    return;
  }
  // The next swipe is measured from here. Dragging up in steps of 5 pixels with a threshold of 20
  // raises one swipe at 25 and the next at 50.
  fingerUpPos = fingerDownPos;
}

}  // namespace glyphrun
