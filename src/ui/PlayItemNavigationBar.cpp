// The side bar's back button and drawing.
#include "ui/PlayItemNavigationBar.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

void PlayItemNavigationBar::Awake() {
  if (!backButton) {
    engine::GameObject* child = engine::World::Get().CreateGameObject("BackButton");
    child->transform().SetParent(&transform(), false);
    DialogButton* button = child->AddComponent<DialogButton>();
    button->label = u"Back";
    backButton = engine::Handle<DialogButton>(button);
  }
}

void PlayItemNavigationBar::UpdateTic() {
  if (!backButton) return;
  if (MenuKeys::Take(MenuKeys::Key::Back)) {
    backButton->FireOnPressed();
  } else {
    backButton->UpdateTic();
  }
}

void PlayItemNavigationBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (backButton) backButton->Draw(r, offsetX, offsetY);
  GridText::Write(r, offsetX, offsetY + 2, title, ColorConstants::white);
}

}  // namespace glyphrun
