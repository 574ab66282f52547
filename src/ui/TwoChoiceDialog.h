// A message with an OK and a cancel button. Cancel hides the dialog by itself; OK does
// nothing by itself (its owner subscribes). Confirm presses OK, back presses cancel.
#pragma once

#include <string_view>

#include "engine/Handle.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class TwoChoiceDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> okButton;
  engine::Handle<DialogButton> cancelButton;

  // The buttons are child objects "Ok" and "Cancel", made when the template has none.
  void Awake() override;
  void SetMessage(std::u16string_view text) { message = std::u16string(text); }

 protected:
  void UpdateIdle() override;
  void DrawContent(AsciiRenderProcedural& r, int left, int top) override;
};

}  // namespace glyphrun
