// The base of a slide that runs for a while and says when it is done: the credits' slides and
// the pages that share their look (a quest's story page). Its owner resets, ticks and draws it.
#pragma once

#include "render/grid/AsciiObject.h"

namespace glyphrun {

class CreditsASlide : public AsciiObject {
 public:
  // Starts the slide over.
  virtual void ResetSlide() = 0;
  [[nodiscard]] virtual bool IsDone() = 0;
};

}  // namespace glyphrun
