// A button on the grid: a label in brackets that a press of the pointer on its cells fires
// (its dialog fires it for its key). Handlers of OnPressed receive the button.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/KeyCode.h"
#include "render/grid/AsciiObject.h"
#include "ui/ICellInteractable.h"

namespace glyphrun {

class DialogButton : public AsciiObject, public ICellInteractable {
 public:
  std::u16string label;
  // The key its dialog presses it with; None when it has none.
  engine::KeyCode keyCode = engine::KeyCode::None;
  engine::Event<DialogButton*> OnPressed;

  void ReadFields(const engine::TemplateFields& fields) override;

  void FireOnPressed() { OnPressed.Raise(this); }
  // Fires when the pointer pressed one of its cells in this tic.
  void UpdateTic() override;
  // From (offsetX, offsetY) rightwards; nothing while disabled.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  [[nodiscard]] int GetCenterX() const override { return PositionX + Width / 2; }
  [[nodiscard]] int GetCenterY() const override { return PositionY; }
};

}  // namespace glyphrun
