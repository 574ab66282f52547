// Two ways to move the whole save: through the clipboard or through the game's web service
// (for import the second means a download by exchange code). It only raises the choice.
#pragma once

#include <array>
#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiMultiColorTextBox.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class DialogButton;

class ExportChoiceDialog : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> closeButton, uploadButton, clipboardButton;
  AsciiString title;
  AsciiMultiColorTextBox description, uploadDescription, clipboardDescription;
  bool clickOutsideHides = true;
  int clickOutsideDelay = 0;
  engine::Event<> OnClipboardSelected;
  engine::Event<> OnUploadSelected;
  int initialPosY = 0;
  int initialHeight = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  void Show() override { SetState(State::In); }
  void Hide() override { SetState(State::Out); }
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::array<std::string, 3> paths_;
};

}  // namespace glyphrun
