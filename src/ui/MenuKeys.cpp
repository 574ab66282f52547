// Frame-to-tic hand-over of the menu keys.
#include "ui/MenuKeys.h"

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "render/input/AsciiMouse.h"

namespace glyphrun {

// Gathers key-down edges into a bit mask from which Take removes one key's bit at a time. Return,
// keypad Enter and Space share one bit, so pressing two of them before a Take counts as a single
// confirm.
void MenuKeys::CatchFrame() {
  using engine::Input;
  using engine::KeyCode;
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
      Input::GetKeyDown(KeyCode::Space)) {
    Press(Key::Confirm);
  }
  if (Input::GetKeyDown(KeyCode::Escape)) Press(Key::Back);
  if (Input::GetKeyDown(KeyCode::UpArrow)) Press(Key::Up);
  if (Input::GetKeyDown(KeyCode::DownArrow)) Press(Key::Down);
}

bool MenuKeys::Take(Key key) {
  const bool taken = (pending_ & Bit(key)) != 0;
  pending_ &= ~Bit(key);
  return taken;
}

bool MenuKeys::PointerPressed() {
  return AsciiMouse::singleton && AsciiMouse::singleton->down0;
}

}  // namespace glyphrun
