// The referral code's entry.
#include "services/screens/ReferralCodeInputDialog.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiTextInputField.h"

namespace glyphrun {

namespace {

// Takes a typed referral code and hands it back cleaned in textToSubmit. Show clears the last
// result and puts the cursor in the field; Confirm either refuses the text and keeps the dialog
// open or stores the cleaned text and hides, and Cancel hides with no result. Children are
// resolved in Awake from the paths that ReadFields stored, so the fields must be read first. These
// names are matched to paths_ by index, so both share one order.
constexpr const char* FIELDS[4] = {"inputField", "inputFieldButton", "confirmButton", "cancelButton"};

}  // namespace

// Unwanted characters are dropped, not refused, and the case is kept: "AB-10 c" becomes "AB1c".
std::u16string ReferralCodeInputDialog::Sanitize(std::u16string_view text) {
  std::u16string clean;
  for (const char16_t c : text) {
    if ((c >= u'1' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) clean.push_back(c);
  }
  return clean;
}

void ReferralCodeInputDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  for (size_t i = 0; i < paths_.size(); ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
  ReadStringField(f, "title", title);
  ReadStringField(f, "errorMessage", errorMessage);
}

void ReferralCodeInputDialog::Awake() {
  DialogNineSlice::Awake();
  inputField = ResolveChild<AsciiTextInputField>(*this, FIELDS[0], paths_[0]);
  inputFieldButton = ResolveChild<DialogButton>(*this, FIELDS[1], paths_[1]);
  confirmButton = ResolveChild<DialogButton>(*this, FIELDS[2], paths_[2]);
  cancelButton = ResolveChild<DialogButton>(*this, FIELDS[3], paths_[3]);
}

void ReferralCodeInputDialog::Start() {
  if (DialogButton* b = inputFieldButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      if (AsciiTextInputField* field = inputField.get()) field->ActivateInput();
    });
  if (DialogButton* b = confirmButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Confirm(); });
  if (DialogButton* b = cancelButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Cancel(); });
}

// The time may run on below zero, since Draw only tests whether it is above zero.
void ReferralCodeInputDialog::Update() { errorTimeRemaining -= Utils::deltaTime(); }

void ReferralCodeInputDialog::SetState(State state) {
  DialogNineSlice::SetState(state);
  SetEnabled(state != State::Disabled);
}

void ReferralCodeInputDialog::Show() {
  SetState(State::In);
  textToSubmit.reset();
  errorTimeRemaining = 0;
  if (AsciiTextInputField* field = inputField.get()) {
    field->SetText(u"");
    field->ActivateInput();
  }
}

void ReferralCodeInputDialog::ShowError() {
  errorMessage.SetValue(Te::xt(u"Too short."));
  errorTimeRemaining = errorDuration;
}

// The length is tested after cleaning, so "A-0-B" counts as the two characters "AB" and is
// refused. A missing field counts as empty text and is refused too.
void ReferralCodeInputDialog::Confirm() {
  AsciiTextInputField* field = inputField.get();
  const std::u16string cleaned = Sanitize(field ? field->text() : std::u16string());
  if (cleaned.size() < MIN_CODE_LENGTH) {
    ShowError();
    if (field) field->ActivateInput();
    return;
  }
  // The result is stored before Hide changes the state, so code that reacts to the change already
  // finds it.
  textToSubmit = cleaned;
  Hide();
}

void ReferralCodeInputDialog::Cancel() {
  textToSubmit.reset();
  Hide();
}

void ReferralCodeInputDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  AsciiTextInputField* field = inputField.get();
  // While the field is being typed in, the button that activates it gets no tics.
  if (DialogButton* b = inputFieldButton.get(); b && !(field && field->IsActive())) b->UpdateTic();
  if (field) field->UpdateTic();
  if (DialogButton* b = confirmButton.get()) b->UpdateTic();
  if (DialogButton* b = cancelButton.get()) b->UpdateTic();
}

void ReferralCodeInputDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  if (AsciiTextInputField* field = inputField.get()) field->Draw(r, x, y);
  if (DialogButton* b = inputFieldButton.get()) b->Draw(r, x, y);
  if (errorTimeRemaining > 0) {
    // Red fading to black over the error's time.
    const float t = std::clamp(1 - errorTimeRemaining / errorDuration, 0.0f, 1.0f);
    // With 0.3 seconds of the 1.2 left, t is 0.75 and the red is down to 0.25.
    errorMessage.Draw(r, x, y, engine::Color{1 - t, 0, 0, 1});
  }
  if (DialogButton* b = confirmButton.get()) b->Draw(r, x, y);
  if (DialogButton* b = cancelButton.get()) b->Draw(r, x, y);
}

}  // namespace glyphrun
