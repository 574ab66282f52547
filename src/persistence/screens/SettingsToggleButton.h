// The settings' on/off switch: a toggle whose picture animates from one state to the other
// each time the shown state changes, over a background picture.
#pragma once

#include <string>

#include "engine/Handle.h"
#include "ui/ToggleButton.h"

namespace glyphrun {

class AsciiAnimation;
class AsciiSprite;

class SettingsToggleButton : public ToggleButton {
 public:
  engine::Handle<AsciiSprite> background;
  engine::Handle<AsciiAnimation> onAnm;
  engine::Handle<AsciiAnimation> offAnm;
  engine::Handle<AsciiSprite> currentSprite;
  bool hasChecked = false;
  bool lastState = true;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;

  // Shows the end state of isOn at once: set isOn first.
  void JumpAnimation();
  void LoadSprites();
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::string backgroundPath_, onPath_, offPath_;
};

}  // namespace glyphrun
