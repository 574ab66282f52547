// The exchange code's entry.
#include "services/screens/ImportInputDialog.h"

#include "engine/TemplateFields.h"
#include "foundation/Te.h"
#include "foundation/records/RecordText.h"
#include "script/InvariantCase.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"
#include "ui/text/AsciiTextInputField.h"

namespace glyphrun {

namespace {

// Collects a typed code, checks that it is not blank and hands it on through an event. ReadFields,
// Awake and Start run in that order, since paths become children and children get subscribers.
// Ending an edit only judges the text; pressing continue judges it again and raises it. Both
// refusals show the same error and return input to the field. The order of these names must match
// the indexes used in Awake.
constexpr const char* FIELDS[3] = {"closeButton", "continueButton", "tokenInputField"};

}  // namespace

// Only blankness is tested: a text of three spaces fails and a single letter passes. Whether the
// code belongs to a save is not known here.
bool ImportInputDialog::IsValidToken(std::u16string_view token) {
  return !Data::detail::Trim(token).empty();
}

void ImportInputDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  for (size_t i = 0; i < paths_.size(); ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
  ReadStringField(f, "title", title);
  ReadStringField(f, "tokenLabel", tokenLabel);
  ReadStringField(f, "tokenErrorLabel", tokenErrorLabel);
  clickOutsideHides = f.Bool("clickOutsideHides", clickOutsideHides);
  clickOutsideDelay = f.Int("clickOutsideDelay", clickOutsideDelay);
}

void ImportInputDialog::Awake() {
  DialogNineSlice::Awake();
  closeButton = ResolveChild<DialogButton>(*this, FIELDS[0], paths_[0]);
  continueButton = ResolveChild<DialogButton>(*this, FIELDS[1], paths_[1]);
  tokenInputField = ResolveChild<AsciiTextInputField>(*this, FIELDS[2], paths_[2]);
}

void ImportInputDialog::Start() {
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = continueButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { HandleContinuePressed(); });
  if (AsciiTextInputField* field = tokenInputField.get())
    field->OnEndEdit.Subscribe(this, [this](const std::u16string& text) { HandleEndEdit(text); });
  OnClickedOutside.Subscribe(this, [this] {
    // The click must come in Idle and after more than clickOutsideDelay tics there; at a delay of
    // 10, the tenth is still too early.
    if (clickOutsideHides && CurrentState() == State::Idle && ElapsedStateTics() > clickOutsideDelay) Hide();
  });
}

void ImportInputDialog::Show() {
  SetState(State::In);
  // An error from an earlier attempt would otherwise greet the player beside an empty field.
  tokenErrorLabel.Clear();
  if (AsciiTextInputField* field = tokenInputField.get()) {
    field->SetText(u"");
    field->ActivateInput();
  }
}

void ImportInputDialog::HandleContinuePressed() {
  AsciiTextInputField* field = tokenInputField.get();
  // A missing field counts as empty text and so takes the error path below.
  const std::u16string token = Data::detail::Trim(field ? field->text() : std::u16string());
  if (IsValidToken(token)) {
    // Typing " ab12 " raises "AB12". The dialog does not hide itself here; closing it is left to
    // whoever handles the event.
    OnTokenSelected.Raise(Runeweave::ToUpperInvariant(token));
    return;
  }
  SetError(Te::xt(u"tid_ui_import_fail_b"));
  if (field) field->ActivateInput();
}

// Receives the untrimmed text, which is enough because IsValidToken trims for itself. A good text
// clears an older error but is not raised.
void ImportInputDialog::HandleEndEdit(const std::u16string& text) {
  if (IsValidToken(text)) {
    tokenErrorLabel.Clear();
    return;
  }
  SetError(Te::xt(u"tid_ui_import_fail_b"));
  if (AsciiTextInputField* field = tokenInputField.get()) field->ActivateInput();
}

void ImportInputDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  // Outside Idle neither the buttons nor the field get tics, so the dialog takes no input through
  // them while it moves.
  if (CurrentState() != State::Idle) return;
  if (DialogButton* b = closeButton.get()) b->UpdateTic();
  if (AsciiTextInputField* field = tokenInputField.get()) field->UpdateTic();
  if (DialogButton* b = continueButton.get()) b->UpdateTic();
}

void ImportInputDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  title.Draw(r, x, y);
  tokenLabel.Draw(r, x, y);
  if (AsciiTextInputField* field = tokenInputField.get()) field->Draw(r, x, y);
  tokenErrorLabel.Draw(r, x, y);
  if (DialogButton* b = continueButton.get()) b->Draw(r, x, y);
}

}  // namespace glyphrun
