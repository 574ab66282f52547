// A question with OK and cancel buttons: the base of confirmation dialogs, and the exit,
// restart, storage error and merge questions of the game loop. The message wraps when shown
// and the frame grows around its configured centre. Cancel hides the dialog; OK does nothing
// by itself (owners subscribe); a click outside hides it once it has rested a while.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class TwoChoiceDialog : public DialogNineSlice {
 public:
  AsciiString question;
  engine::Handle<DialogButton> okButton;
  engine::Handle<DialogButton> cancelButton;
  bool clickOutsideHides = true;
  int clickOutsideDelay = 0;
  std::vector<std::u16string> questionLines;
  int initialPosY = 0;
  int initialHeight = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Keeps the configured row and height, and hooks up cancel and the click outside.
  void Awake() override;

  // Takes effect at the next Show.
  void SetMessage(std::u16string_view newMsg);
  void Show() override;
  void Hide() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 protected:
  // Extra lines of derived dialogs, at the buttons' offsets.
  virtual void DrawAdditionalFields(AsciiRenderProcedural& r, int offsetX, int offsetY);

 private:
  void StopButtons();
  std::string okPath_;
  std::string cancelPath_;
};

}  // namespace glyphrun
