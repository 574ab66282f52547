// The panel shown during play with a text and one button (buttonSingle) or two (button1,
// button2): the pause dialog, choices of location scripts and scenes. Each button also answers
// a key or a bound input action; a long label wraps into a line above it (and, for two
// buttons, one below). The owner subscribes to the buttons; the dialog has no result itself.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "engine/KeyCode.h"
#include "render/grid/AsciiString.h"
#include "render/grid/AsciiTextBox.h"
#include "render/input/Binding.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class PlayChoiceDialog : public DialogNineSlice {
 public:
  AsciiTextBox textBox;
  engine::Handle<DialogButton> button1;
  engine::Handle<DialogButton> button2;
  engine::Handle<DialogButton> buttonSingle;
  AsciiString supertitleSingle;
  AsciiString supertitle1;
  AsciiString supertitle2;
  AsciiString subtitle1;
  AsciiString subtitle2;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  void SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel,
                 engine::KeyCode keyCodeForButton);
  void SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel1,
                 std::u16string_view buttonLabel2, engine::KeyCode keyCodeForButton1,
                 engine::KeyCode keyCodeForButton2);
  void SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel,
                 Binding::Action actionForButton);
  void SetupText(std::u16string_view dialogText, std::u16string_view buttonLabel1,
                 std::u16string_view buttonLabel2, Binding::Action actionForButton1,
                 Binding::Action actionForButton2);
  // Whether the single-button layout is the active one.
  [[nodiscard]] bool IsSingle() const;

  void UpdateTic() override;
  // Anchored at its configured place; the text stands above the panel's anchor row.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void SetupSingle(std::u16string_view dialogText, std::u16string_view buttonLabel);
  void SetupDouble(std::u16string_view dialogText, std::u16string_view label1, std::u16string_view label2);
  // Every button's key and action cleared.
  void ClearTriggers();

  std::string button1Path_;
  std::string button2Path_;
  std::string buttonSinglePath_;
};

}  // namespace glyphrun
