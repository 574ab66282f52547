// The developer cheat menu, whose object is active only in its own state. It offers no cheats
// in this build; Escape or Return closes it, which the state machine answers (onClose).
#pragma once

#include <functional>

#include "engine/Input.h"
#include "engine/KeyCode.h"
#include "render/grid/AsciiObject.h"
#include "foundation/ColorConstants.h"
#include "ui/GridText.h"

namespace glyphrun {

class QuickCheats : public AsciiObject {
 public:
  [[nodiscard]] static bool SkipAheadKeyPressed() { return false; }
  std::function<void()> onClose;

  // The menu reads its keys per frame: the state machine does not tick it.
  void Update() override {
    if ((engine::Input::GetKeyDown(engine::KeyCode::Escape) ||
         engine::Input::GetKeyDown(engine::KeyCode::Return)) &&
        onClose) {
      onClose();
    }
  }
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 1, offsetY + 1, u"Cheats", ColorConstants::white);
  }
};

}  // namespace glyphrun
