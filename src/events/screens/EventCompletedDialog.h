// The dialog that announces an event reward: a title, the reward's icon, a "completed" label and
// an OK button. It grows around its template position to fit the title and the icon.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;

class EventCompletedDialog : public DialogNineSlice {
 public:
  AsciiMultiColorTextBox titleText;
  engine::Handle<AsciiSprite> icon;
  int iconOffsetX = 0;
  AsciiString completedLabel;
  engine::Handle<DialogButton> okButton;
  int initialPosY = 0;
  int initialHeight = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  // The template's size is kept here, not on the first frame: a reward may be set up before
  // the dialog has ever been drawn.
  void Awake() override;
  void Start() override;

  // An empty title shows "..."; surrounding white space is trimmed.
  void Setup(std::u16string_view titleStr, AsciiSprite* picture);
  void Show() override;
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string okPath_;
  int lineCount_ = 0;
};

}  // namespace glyphrun
