// The colour picker: three channel sliders, preset buttons, a "#RRGGBB" field and Random, in
// a framed panel; OK keeps the chosen colour, Cancel returns to the one it opened with.
#pragma once

#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "ui/DialogButton.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiTextInputField;
class Slider;

class AsciiColorPicker : public DialogNineSlice {
 public:
  enum class ColorPickerState : int32_t { Idle = 0, HexTyping = 1 };

  engine::Handle<DialogNineSlice> mainColorBox;
  engine::Handle<AsciiTextInputField> hexInputField;
  engine::Handle<DialogButton> hexInputButton;
  int colorPresetX = 0;
  int colorPresetY = 0;
  std::vector<engine::Handle<DialogButton>> colorPresetButtons;
  engine::Handle<Slider> redSlider;
  engine::Handle<Slider> greenSlider;
  engine::Handle<Slider> blueSlider;
  engine::Handle<DialogButton> okButton;
  engine::Handle<DialogButton> randButton;
  engine::Handle<DialogButton> cancelButton;
  engine::Color previousColor{1, 1, 1, 1};
  ColorPickerState currentColorPickerState = ColorPickerState::Idle;
  std::u16string lastHexText;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;

  [[nodiscard]] const engine::Color& currentColor() const { return currentColor_; }
  void SetCurrentColor(const engine::Color& color) { SetColor(color); }
  void SetStartingColor(const engine::Color& color);

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The field's text after the five cleaning steps; the caret moves with it.
  [[nodiscard]] static std::u16string CleanHex(std::u16string text, int& caret);

 private:
  void SetColor(const engine::Color& color);
  void SlidersFollow();
  void CleanField();

  engine::Color currentColor_{1, 1, 1, 1};
  std::string paths_[10];
  std::vector<std::string> presetPaths_;
};

}  // namespace glyphrun
