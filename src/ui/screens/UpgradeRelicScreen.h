// The painting scene of a relic upgrade (fissure stone, ouroboros, star stone, triskelion).
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "ui/screens/TimedScene.h"

namespace glyphrun {

class UpgradeRelicScreen : public TimedScene {
 public:
  enum class State : int32_t { Disabled = 0, Painting = 1, Done = 3 };

  // The rarity colour of the relic painted last; the transition scenes tint with it.
  static inline engine::Color selectedRarityColor{1, 1, 1, 1};
  State currentState = State::Disabled;

  UpgradeRelicScreen() {
    title = u"The relic glows.";
    durationTics = 60;
  }
  void Activate() {
    Restart();
    currentState = State::Painting;
  }

 protected:
  void OnFinished() override { currentState = State::Done; }
};

}  // namespace glyphrun
