// The main menu's options panel: settings, save files, language, codes and credits, stacked
// from top to bottom; without the codes screen the credits button moves up a step and the
// panel is a step shorter.
#pragma once

#include <array>
#include <string>

#include "engine/Handle.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class DialogButton;

class MainMenuOptions : public DialogNineSlice {
 public:
  engine::Handle<DialogButton> settingsButton;
  engine::Handle<DialogButton> saveFilesButton;
  engine::Handle<DialogButton> languageButton;
  engine::Handle<DialogButton> codesButton;
  engine::Handle<DialogButton> creditsButton;
  int defaultHeight = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // Escape closes the idle panel, once per frame.
  void LateUpdate() override;

  void Show() override;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::array<std::string, 5> paths_;
};

}  // namespace glyphrun
