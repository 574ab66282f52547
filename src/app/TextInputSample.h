// A developer screen (--text-input-sample) for the text input widgets as the player meets
// them: the editor area (focused at start) with its touch strip, a one-line field, and the
// colour and glyph pickers behind two buttons (F2, F3). A click moves focus; Escape quits.
#pragma once

#include "engine/Component.h"
#include "engine/Handle.h"

namespace glyphrun {

class AsciiColorPicker;
class AsciiGlyphPicker;
class AsciiMouse;
class AsciiRenderProcedural;
class AsciiTextInputBox;
class AsciiTextInputField;
class DialogButton;
class DialogNineSlice;
class TouchSelectionContextButtons;

class TextInputSample : public engine::Component {
 public:
  AsciiRenderProcedural* renderer = nullptr;

  void Awake() override;
  void Start() override;
  void Update() override;
  // After every Update, so the pointer and the fields have taken this frame's input.
  void LateUpdate() override;

 private:
  void Tic();
  void Draw(AsciiRenderProcedural& r);

  engine::Handle<AsciiMouse> mouse_;
  engine::Handle<AsciiTextInputBox> area_;
  engine::Handle<TouchSelectionContextButtons> strip_;
  engine::Handle<AsciiTextInputField> field_;
  engine::Handle<DialogNineSlice> frame_;
  engine::Handle<DialogButton> colorButton_;
  engine::Handle<DialogButton> glyphButton_;
  engine::Handle<AsciiColorPicker> colorPicker_;
  engine::Handle<AsciiGlyphPicker> glyphPicker_;
  float accumulatedTicTime_ = 0;
};

}  // namespace glyphrun
