// The per-frame counting of the script key input.
#include "script/bindings/editor/ZidaraderInputProvider.h"

#include "render/input/AsciiMouse.h"
#include "render/input/Binding.h"

namespace glyphrun {

void ZidaraderInputProvider::Update() {
  using A = Binding::Action;
  static constexpr A ACTIONS[] = {A::Left, A::Right,    A::Up,       A::Down,  A::Primary,
                                  A::Back, A::Ability1, A::Ability2, A::BumpL, A::BumpR};
  int32_t held = 0;
  for (const A action : ACTIONS) {
    if (Binding::IsPressed(action)) ++counters_[static_cast<size_t>(held)];
    if (Binding::IsDown(action)) ++counters_[static_cast<size_t>(held + 1)];
    if (Binding::IsUp(action)) ++counters_[static_cast<size_t>(held + 2)];
    // The first mouse button counts as the primary action too.
    if (action == A::Primary) {
      if (const AsciiMouse* mouse = AsciiMouse::singleton) {
        if (mouse->isDown0) ++counters_[primary];
        if (mouse->down0) ++counters_[primaryBegin];
        if (mouse->up0) ++counters_[primaryEnd];
      }
    }
    held += 3;
  }
  OnPostUpdate.Raise();
}

}  // namespace glyphrun
