// The full-screen scene of a stone found or used (soulstone, star stone, quest stone, the
// ouroboros and moon stones...): set up with the stone's type, done when it has played.
#pragma once

#include <cstdint>

#include "ui/screens/TimedScene.h"

namespace glyphrun {

class SoulstoneScreen : public TimedScene {
 public:
  enum class Type : int32_t {
    SightStone = 0,
    StarStone = 1,
    XiStone = 2,
    XpStone = 3,
    OuroborosStone = 4,
    QuestStone = 5,
    FissureStone = 6,
    TriskelionStone = 7,
    ZidaRader = 8,
    MoonStone = 9,
  };
  enum class State : int32_t { Disabled = 0, Playing = 1, Done = 3 };

  static inline bool hideStopButton = false;
  State currentState = State::Disabled;
  Type currentType = Type::SightStone;
  bool isOfflineFarmTransition = false;

  SoulstoneScreen() {
    title = u"* * *";
    durationTics = 45;
  }
  void Setup(Type type) {
    currentType = type;
    Restart();
    currentState = State::Playing;
  }

 protected:
  void OnFinished() override { currentState = State::Done; }
};

}  // namespace glyphrun
