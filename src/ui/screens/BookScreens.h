// The books as the pop-up queue shows them: Show, and the book's state. Nothing makes the foe
// book until it lands; the goal book (GoalBookScreen.h) is made at start-up.
#pragma once

#include <cstdint>

#include "engine/Singleton.h"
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

class FoeBookScreen : public BookScreenStandIn, public engine::Singleton<FoeBookScreen> {
 public:
  [[nodiscard]] static FoeBookScreen* singleton() { return instance(); }
};

}  // namespace glyphrun
