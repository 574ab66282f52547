// What the stand-in dialogs (outro, sight-stone card, experience, settings) share until their
// own screens are built: a panel of a given size centred on the point it is drawn at, starting
// closed, showing a message while it rests, and closing on a confirm key or a press.
#pragma once

#include <string>

#include "ui/DialogNineSlice.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

class MessagePanel : public DialogNineSlice {
 public:
  std::u16string message;

  MessagePanel(int width, int height) {
    SetSize(width, height);
    SetCurrentState(State::Disabled);
  }

  void SetSize(int width, int height) {
    Width = width;
    Height = height;
    PositionX = -width / 2;
    PositionY = -height / 2;
  }

  void UpdateTic() override {
    DialogNineSlice::UpdateTic();
    if (CurrentState() == State::Idle && Closes()) Hide();
  }

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    DialogNineSlice::Draw(r, offsetX, offsetY);
    if (CurrentState() == State::Idle) {
      GridText::Write(r, offsetX + PositionX + 2, offsetY + PositionY + 1, message,
                      engine::Color{1, 1, 1, 1});
    }
  }

 protected:
  // Whether this tic's input closes the panel.
  [[nodiscard]] virtual bool Closes() {
    return MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::PointerPressed();
  }
};

}  // namespace glyphrun
