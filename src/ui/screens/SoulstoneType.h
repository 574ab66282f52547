// Which special stone the stone screen presents; the state machine names one when it shows it.
#pragma once

#include <cstdint>

namespace glyphrun {

enum class SoulstoneType : int32_t {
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

}  // namespace glyphrun
