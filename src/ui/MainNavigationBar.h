// The menu's tab bar: the four main screens in the order added, the one shown below the
// tab row, and the options button that leads back to the main menu.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "ui/DialogButton.h"

namespace glyphrun {

class MainNavigationBar : public AsciiObject {
 public:
  engine::Handle<AsciiObject> activeScreen;
  engine::Handle<DialogButton> mainMenuOptionsButton;
  // The tab index and the screen, whenever the shown screen changes.
  engine::Event<int32_t, AsciiObject*> OnScreenChanged;

  void Awake() override;
  void AddScreen(AsciiObject* screen);
  // Shows that screen (a screen not in the bar is refused); raises OnScreenChanged on a change.
  void SetScreen(AsciiObject* screen);
  // Snap the shown screen and the selector to their places; this bar does not animate.
  void JumpScreen() {}
  void JumpSelector() {}
  // Back to the first enabled tab.
  void ResetNavBar();
  void SetIndexEnabled(int32_t index, bool enabled);
  [[nodiscard]] bool IsIndexEnabled(int32_t index) const;
  [[nodiscard]] int32_t IndexOf(const AsciiObject* screen) const;
  [[nodiscard]] const std::vector<engine::Handle<AsciiObject>>& screens() const { return screens_; }

  // The shown screen's tic and the options button's.
  void UpdateTic() override;
  // The tab row, then the shown screen under it.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::vector<engine::Handle<AsciiObject>> screens_;
  std::vector<bool> enabled_;
};

}  // namespace glyphrun
