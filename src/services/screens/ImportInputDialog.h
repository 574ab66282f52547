// Where the player types the exchange code of an uploaded save. A code that is blank after
// trimming is refused in place; a good one is raised trimmed and in capitals.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiTextInputField;
class DialogButton;

class ImportInputDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> closeButton, continueButton;
  AsciiString title, tokenLabel, tokenErrorLabel;
  engine::Handle<AsciiTextInputField> tokenInputField;
  bool clickOutsideHides = true;
  int clickOutsideDelay = 0;
  engine::Event<const std::u16string&> OnTokenSelected;

  [[nodiscard]] static bool IsValidToken(std::u16string_view token);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  // Empties the field, gives it the keys and clears the error line.
  void Show() override;
  void Hide() override { SetState(State::Out); }
  void SetError(std::u16string_view text) { tokenErrorLabel.SetValue(text); }
  void HandleContinuePressed();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void HandleEndEdit(const std::u16string& text);
  std::array<std::string, 3> paths_;
};

}  // namespace glyphrun
