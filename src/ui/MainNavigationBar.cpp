// Tabs, the shown screen and the options button.
#include "ui/MainNavigationBar.h"

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"

namespace glyphrun {

void MainNavigationBar::Awake() {
  if (!mainMenuOptionsButton) {
    engine::GameObject* child = engine::World::Get().CreateGameObject("OptionsButton");
    child->transform().SetParent(&transform(), false);
    DialogButton* button = child->AddComponent<DialogButton>();
    // One row at the bar's left end: "[≡]".
    button->Width = 3;
    button->Height = 1;
    button->edgeSymbols.topLeft = '[';
    button->edgeSymbols.topCenter = ' ';
    button->edgeSymbols.topRight = ']';
    button->label.PositionX = 1;
    button->label.SetValue(u"≡");
    mainMenuOptionsButton = engine::Handle<DialogButton>(button);
  }
}

void MainNavigationBar::AddScreen(AsciiObject* screen) {
  screens_.push_back(engine::Handle<AsciiObject>(screen));
  enabled_.push_back(true);
  if (!activeScreen) activeScreen = engine::Handle<AsciiObject>(screen);
}

void MainNavigationBar::SetScreen(AsciiObject* screen) {
  const int32_t index = IndexOf(screen);
  if (index < 0 || activeScreen.get() == screen) return;
  activeScreen = engine::Handle<AsciiObject>(screen);
  OnScreenChanged.Raise(index, screen);
}

void MainNavigationBar::ResetNavBar() {
  for (size_t i = 0; i < screens_.size(); ++i) {
    if (enabled_[i] && screens_[i]) {
      SetScreen(screens_[i].get());
      return;
    }
  }
}

void MainNavigationBar::SetIndexEnabled(int32_t index, bool enabled) {
  if (index < 0 || static_cast<size_t>(index) >= enabled_.size()) return;
  enabled_[static_cast<size_t>(index)] = enabled;
}

bool MainNavigationBar::IsIndexEnabled(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < enabled_.size() && enabled_[static_cast<size_t>(index)];
}

int32_t MainNavigationBar::IndexOf(const AsciiObject* screen) const {
  for (size_t i = 0; i < screens_.size(); ++i) {
    if (screen && screens_[i].get() == screen) return static_cast<int32_t>(i);
  }
  return -1;
}

void MainNavigationBar::UpdateTic() {
  if (AsciiObject* screen = activeScreen.get()) screen->UpdateTic();
  if (mainMenuOptionsButton) mainMenuOptionsButton->UpdateTic();
}

void MainNavigationBar::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (mainMenuOptionsButton) mainMenuOptionsButton->Draw(r, offsetX, offsetY);
  int x = offsetX + 5;
  for (size_t i = 0; i < screens_.size(); ++i) {
    if (!enabled_[i] || !screens_[i]) continue;
    const bool shown = screens_[i] == activeScreen;
    const std::u16string name = engine::Utf8ToUtf16(screens_[i]->gameObject().name);
    GridText::Write(r, x, offsetY, name, shown ? ColorConstants::white : ColorConstants::grey);
    x += static_cast<int>(name.size()) + 2;
  }
  if (AsciiObject* screen = activeScreen.get()) screen->Draw(r, offsetX, offsetY + 2);
}

}  // namespace glyphrun
