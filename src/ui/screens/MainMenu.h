// The main menu: the title and a play prompt; confirming (the play button) makes it Done,
// which the state machine then acts on. Its sign-in button belongs to one phone platform.
#pragma once

#include <cstdint>

#include "engine/Event.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class DialogButton;

class MainMenu : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, FadeIn = 1, Idle = 2, Done = 12 };

  struct MobileButtons {
    engine::Event<> OnSignInPressed_iOS;
  };

  State currentState = State::Disabled;
  MobileButtons buttonsMobile;

  void Activate(bool fadeIn) { currentState = fadeIn ? State::FadeIn : State::Idle; }
  void HandlePlayPressed(DialogButton* /*button*/) { currentState = State::Done; }

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;
};

}  // namespace glyphrun
