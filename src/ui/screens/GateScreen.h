// The gate screen: the gate of a gate quest, which confirm tries to open and back escapes.
#pragma once

#include <memory>

#include "engine/Event.h"
#include "game/gates/GateData.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/ColorConstants.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

class GateScreen : public AsciiObject {
 public:
  std::shared_ptr<GateData> gateData;
  engine::Event<const std::shared_ptr<GateData>&> OnOpenGate;
  engine::Event<const std::shared_ptr<GateData>&> OnCannotOpen;
  engine::Event<const std::shared_ptr<GateData>&> OnEscape;

  void UpdateTic() override {
    if (MenuKeys::Take(MenuKeys::Key::Confirm)) {
      OnOpenGate.Raise(gateData);
    } else if (MenuKeys::Take(MenuKeys::Key::Back)) {
      OnEscape.Raise(gateData);
    }
  }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override {
    GridText::Write(r, offsetX + 2, offsetY + 2, u"A gate bars the way.", ColorConstants::white);
  }
};

}  // namespace glyphrun
