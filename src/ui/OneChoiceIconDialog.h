// A message with a title, an optional icon and one OK button (information dialogs of the
// workstation and quest-board screens). The box fits its description's lines, growing around
// its configured centre; above 12 lines it turns compact. OK does nothing by itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiSprite;

class OneChoiceIconDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> okButton;
  AsciiString title;
  engine::Handle<AsciiSprite> icon;
  AsciiMultiColorTextBox description;
  bool clickOutsideHides = true;
  int clickOutsideDelay = 0;
  int initialPosY = 0;
  int initialHeight = 0;
  int iconDeltaY = 0;
  bool isCompact = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void SetMessage(std::u16string_view newMsg);
  // The box's height follows the icon: the old icon's rows out, the new one's in.
  void SetIcon(AsciiSprite* newIcon);
  void Show() override;
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string okPath_;
  std::string iconPath_;
};

}  // namespace glyphrun
