// Counts, frame by frame, which of ten bindable actions the player holds, presses and releases,
// for the `key` value of a program's game model; the model collects the reported words between
// two reads and clears the counters. It sits on the script host's object.
#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace glyphrun {

class ZidaraderInputProvider : public engine::Component {
 public:
  // The counters in field order: held, begun and ended frames of each action.
  enum Counter : int32_t {
    left,
    leftBegin,
    leftEnd,
    right,
    rightBegin,
    rightEnd,
    up,
    upBegin,
    upEnd,
    down,
    downBegin,
    downEnd,
    primary,
    primaryBegin,
    primaryEnd,
    back,
    backBegin,
    backEnd,
    ability1,
    ability1Begin,
    ability1End,
    ability2,
    ability2Begin,
    ability2End,
    bumpLeft,
    bumpLeftBegin,
    bumpLeftEnd,
    bumpRight,
    bumpRightBegin,
    bumpRightEnd,
    COUNTER_COUNT
  };

  // Raised after each frame's counting.
  engine::Event<> OnPostUpdate;

  // The counting of this frame, then OnPostUpdate.
  void Update() override;
  void FirePostUpdate() { OnPostUpdate.Raise(); }
  void Clear() { counters_.fill(0); }

  // True exactly when the counter is 1: an input is reported in the first frame after a clear
  // in which it counted.
  [[nodiscard]] bool Is(Counter counter) const { return counters_[counter] == 1; }
  [[nodiscard]] int32_t Count(Counter counter) const { return counters_[counter]; }
  [[nodiscard]] bool IsLeft() const { return Is(left); }
  [[nodiscard]] bool IsLeftBegin() const { return Is(leftBegin); }
  [[nodiscard]] bool IsPrimaryBegin() const { return Is(primaryBegin); }

 private:
  std::array<int32_t, COUNTER_COUNT> counters_{};
};

}  // namespace glyphrun
