// A star difficulty drawn as five stars: the lit ones in the colour of the difficulty's band of
// five, the rest dimmed; bands past the sixth in rainbow colours.
#pragma once

#include <cstdint>

namespace glyphrun {

class AsciiRenderProcedural;

class QuestRowStarString {
 public:
  // The shared strings, made once for the program.
  static void InitStarStrings();
  // Nothing below 1: no difficulty, or a damaged save (logged for negatives).
  static void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY, int32_t difficulty);
};

}  // namespace glyphrun
