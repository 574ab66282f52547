// Where a player types a friend's referral code at the crypt's skull game: the typed text is
// cleaned, a code shorter than four characters is refused in place, a good one is handed back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Handle.h"
#include "render/grid/AsciiString.h"
#include "ui/DialogNineSlice.h"

namespace glyphrun {

class AsciiTextInputField;
class DialogButton;

class ReferralCodeInputDialog : public DialogNineSlice {
 public:
  static constexpr float errorDuration = 1.2f;
  static constexpr size_t MIN_CODE_LENGTH = 4;

  AsciiString title, errorMessage;
  engine::Handle<AsciiTextInputField> inputField;
  engine::Handle<DialogButton> inputFieldButton, confirmButton, cancelButton;
  // The cleaned code after a confirmation; none after a cancellation and while open.
  std::optional<std::u16string> textToSubmit;
  float errorTimeRemaining = 0;

  // Keeps only 1-9, A-Z and a-z, in order (0 looks too much like O to be in a code).
  [[nodiscard]] static std::u16string Sanitize(std::u16string_view text);

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void Show() override;
  void Hide() override { SetState(State::Out); }
  void SetState(State state) override;
  void ShowError();
  void Confirm();
  void Cancel();
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  std::array<std::string, 4> paths_;
};

}  // namespace glyphrun
