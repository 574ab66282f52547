// The booklet the foe, craft and goal books share. Until the books are built, a shown book
// closes at once: Show leaves it Disabled and it draws nothing.
#pragma once

#include <cstdint>

namespace glyphrun {

class AsciiRenderProcedural;

class BaseBookScreen {
 public:
  enum class State : int32_t { Disabled = 0, In = 1, Opening = 2, Out = 3, Idle = 4 };

  virtual ~BaseBookScreen() = default;
  State currentState = State::Disabled;

  virtual void Show() {}
  virtual void UpdateTic() {}
  virtual void Draw(AsciiRenderProcedural& /*r*/, int /*offsetX*/, int /*offsetY*/) {}
};

}  // namespace glyphrun
