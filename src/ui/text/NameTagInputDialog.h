// The name tag dialog: the item's icon, a one-line field for the tag and Confirm / Cancel;
// a typed closing double quote shows as an apostrophe at once, and on Confirm the quotes and
// brackets are turned, the item is replaced by a tagged copy and one "name_tag" is used up.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"
#include "ui/text/NameInputDialog.h"

namespace glyphrun {

class AsciiSprite;
class AsciiTextInputField;
class Item;

class NameTagInputDialog : public DialogNineSlice {
 public:
  AsciiString title;
  AsciiString errorMessage;
  engine::Handle<AsciiTextInputField> inputField;
  engine::Handle<DialogButton> inputFieldButton;
  int iconY = 0;
  engine::Handle<DialogButton> confirmButton;
  engine::Handle<DialogButton> cancelButton;
  engine::Handle<Item> item;
  NameErrorLine error;
  engine::Handle<AsciiSprite> icon;
  std::u16string lastInputText;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The quote check and the error line's clock, while not disabled.
  void Update() override;

  void Show() override;
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The stored form of a tag: double quotes as apostrophes, brackets and braces full-width.
  [[nodiscard]] static std::u16string TagText(std::u16string text);
  [[nodiscard]] static bool IsDoubleQuote(char16_t c);

 private:
  void Confirm();
  void CheckTyped();

  std::string paths_[4];
};

}  // namespace glyphrun
