// The main menu's prompt.
#include "ui/screens/MainMenu.h"

#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

void MainMenu::UpdateTic() {
  if (currentState == State::FadeIn) currentState = State::Idle;
  if (currentState == State::Idle && (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::PointerPressed())) {
    HandlePlayPressed(nullptr);
  }
}

void MainMenu::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  GridText::WriteCentered(r, offsetX, offsetY - 3, u"G L Y P H R U N", ColorConstants::white);
  GridText::WriteCentered(r, offsetX, offsetY + 1, u"[ Play ]", ColorConstants::yellow);
  GridText::WriteCentered(r, offsetX, offsetY + 3, u"Enter to play", ColorConstants::grey);
}

}  // namespace glyphrun
