// The message panel with one button that closes a location on the menu (its outro) or tells
// why a gate stays shut. The panel is as high as the message and centred on its anchor row.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class DialogButton;

namespace Data {
struct Quest;
}

class QuestExitMessageDialog : public DialogNineSlice {
 public:
  AsciiMultiColorTextBox textBox;
  engine::Handle<DialogButton> okButton;
  std::shared_ptr<Data::Quest> QuestData;

  QuestExitMessageDialog() { SetCurrentState(State::Disabled); }
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Update() override;

  // The message and the button's label are text ids or texts, translated here.
  void SetString(std::u16string_view message, std::u16string_view buttonLabel);
  void Show() override { SetState(State::In); }
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string okPath_;
};

}  // namespace glyphrun
