// The dialog that asks for a name: a title, a one-line field and an error line; Return with a
// name hands the trimmed name to OnComplete, an empty one shows "Too short." and types on.
#pragma once

#include <string>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiTextInputField;

// The error line both name dialogs share: bright red fading to black over 1.2 s of frame time.
struct NameErrorLine {
  static constexpr float errorDuration = 1.2f;
  float errorTimeRemaining = 0;

  void Show(AsciiString& line);
  void Advance(float dt) { errorTimeRemaining -= dt; }
  [[nodiscard]] bool IsShowing() const { return errorTimeRemaining > 0; }
  [[nodiscard]] engine::Color CurrentColor() const;
};

class NameInputDialog : public DialogNineSlice {
 public:
  AsciiString title;
  AsciiString errorMessage;
  engine::Handle<AsciiTextInputField> inputField;
  engine::Event<const std::u16string&> OnComplete;
  NameErrorLine error;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The error line's clock, in frame time.
  void Update() override;

  void Show() override;
  void Hide() override { SetState(State::Out); }
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  void OnEndEdit();

  std::string inputFieldPath_;
};

}  // namespace glyphrun
