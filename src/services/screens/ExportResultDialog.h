// The outcome of an upload of the save: a title, the exchange code to note, a message, OK.
#pragma once

#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

// Holds the texts and single button of a result dialog that its owner fills through setters.
// Showing and hiding change the state alone, and the drawing follows from that state.
class DialogButton;

class ExportResultDialog : public DialogNineSlice {
 public:
  AsciiString title;
  AsciiString token;
  AsciiMultiColorTextBox description;
  engine::Handle<DialogButton> okButton;
  bool clickOutsideHides = true;
  int clickOutsideDelay = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  // The texts stay as last set, so title, token and message need setting for each result, or the
  // previous one's appear again.
  void Show() override { SetState(State::In); }
  void Hide() override { SetState(State::Out); }
  void SetTitle(std::u16string_view text) { title.SetValue(text); }
  // The text box is given a string of its own, built from the view.
  void SetMessage(std::u16string_view text) { description.SetText(std::u16string(text)); }
  void SetToken(std::u16string_view text) { token.SetValue(text); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string okPath_;
};

}  // namespace glyphrun
