// The one-line text field on the grid: a framed panel that mirrors its input field each frame
// (cut to maxSymbols), shows the text in a text box and draws a blinking caret while typing.
#pragma once

#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiTextBox.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class UUInputField;

class AsciiTextInputField : public DialogNineSlice {
 public:
  AsciiTextBox textBox;
  int maxSymbols = -1;
  engine::Color cursorColor{1, 1, 1, 1};
  float cursorBlinkPeriod = 1;
  engine::Event<const std::u16string&> OnEndEdit;
  float elapsedTime = 0;
  int setCaretDelay = 0;
  int delayedCaretPosition = -1;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Finds the input field among the child objects (a field of its own when there is none).
  void Awake() override;
  // Shown at once, without the opening animation.
  void Start() override;
  // The mirror, after the input field has taken the frame's keys.
  void LateUpdate() override;

  void ActivateInput();
  void DeactivateInput();
  [[nodiscard]] bool IsActive() const;
  [[nodiscard]] const std::u16string& text() const { return text_; }
  // The mirror follows in the next frame.
  void SetText(std::u16string_view value);
  [[nodiscard]] int GetCaretPosition() const;
  // Applied two frames later.
  void SetCaretPosition(int position);
  [[nodiscard]] UUInputField* input() const { return input_.get(); }

  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void Mirror();

  engine::Handle<UUInputField> input_;
  std::u16string text_;
  int lastCaretPosition_ = -1;
  bool mirrored_ = false;
};

}  // namespace glyphrun
