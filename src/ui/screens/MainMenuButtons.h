// The main menu's buttons: play, options, exit, and the sign-in button of the platform's game
// service (enabled while the player is not signed in), over an optional frame picture.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiString.h"

namespace glyphrun {

class AsciiSprite;
class DialogButton;

class MainMenuButtons : public AsciiObject {
 public:
  engine::Handle<AsciiSprite> buttonsBorder;
  engine::Handle<DialogButton> playButton;
  engine::Handle<DialogButton> optionsButton;
  engine::Handle<DialogButton> exitButton;
  engine::Handle<DialogButton> signInButton;
  AsciiString signInSubtitle;
  engine::Event<> OnSignInPressed;
  engine::Event<> OnSignInPressed_iOS;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  // The sign-in button exists and the player is not signed in.
  [[nodiscard]] bool IsSignInEnabled() const;
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string borderPath_, playPath_, optionsPath_, exitPath_, signInPath_;
};

}  // namespace glyphrun
