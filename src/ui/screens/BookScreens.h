// The books as the pop-up queue shows them: Show, and the book's state. The foe book
// (FoeBookScreen.h) and the goal book (GoalBookScreen.h) derive from it.
#pragma once

#include <cstdint>

#include "ui/screens/PopupStandIn.h"

namespace glyphrun {

class BookScreenStandIn : public PopupStandIn {
 public:
  enum class BookState : int32_t { Disabled = 0, In = 1, Opening = 2, Out = 3, Idle = 4 };

  [[nodiscard]] BookState GetBookState() const {
    switch (CurrentState()) {
      case State::In: return BookState::In;
      case State::Out: return BookState::Out;
      case State::Idle: return BookState::Idle;
      default: return BookState::Disabled;
    }
  }
};

}  // namespace glyphrun
