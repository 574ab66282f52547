// The valley's last marker: once the hero has walked past it the camera holds still, and once
// the hero has walked far enough off to the right, the short location "waterfall" starts.
#pragma once

#include <cstdint>
#include <string_view>

#include "actors/Decoration.h"

namespace glyphrun {

class WaterfallFromVirovovaValley : public Decoration {
 public:
  enum class State : int32_t { Waiting = 0, LevelEnded = 1, Done = 2 };

  static constexpr std::u16string_view NEXT_QUEST = u"waterfall", VALLEY = u"virovova_valley";
  // Columns between the held camera and the hero at which the next location starts.
  static constexpr int32_t HERO_OFF_SCREEN = 28;

  State currentState = State::Waiting;
  // Where the camera stands still once the hero has passed.
  int32_t heldCameraX = 0;

  void UpdateTic() override;
};

}  // namespace glyphrun
