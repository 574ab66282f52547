// The script editor screen, a pop-up over play. Until the editor lands the scene has none;
// while shown, confirm or back hides it (state 0).
#pragma once

#include <cstdint>

#include "engine/Singleton.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

class ZidaRaderScreen : public AsciiObject, public engine::Singleton<ZidaRaderScreen> {
 public:
  [[nodiscard]] static ZidaRaderScreen* singleton() { return instance(); }
  // 0: hidden.
  int32_t currentState = 0;

  void Show() { currentState = 1; }
  void Hide() { currentState = 0; }
  void UpdateTic() override {
    if (currentState != 0 && (MenuKeys::Take(MenuKeys::Key::Confirm) || MenuKeys::Take(MenuKeys::Key::Back)))
      Hide();
  }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    if (currentState != 0)
      GridText::WriteCentered(r, offsetX, offsetY + 2, u"Script editor", ColorConstants::white);
  }
};

}  // namespace glyphrun
