// The export and import choice.
#include "services/screens/ExportChoiceDialog.h"

#include "engine/TemplateFields.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Reads three buttons, a title and three texts from a template, turns presses into events and
// draws the result. ReadFields stores the button paths, Awake resolves them to buttons and Start
// subscribes to those, so the three must run in that order. Index ties it together: paths_[i]
// belongs to FIELDS[i], and Awake uses the same positions. Upload and clipboard presses raise an
// event and leave the dialog open, while close and an outside click hide it. The buttons get tics
// and the content is drawn in the Idle state alone.
constexpr const char* FIELDS[3] = {"closeButton", "uploadButton", "clipboardButton"};

}  // namespace

void ExportChoiceDialog::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  for (size_t i = 0; i < paths_.size(); ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
  ReadStringField(f, "title", title);
  ReadTextBoxField(f, "description", description);
  ReadTextBoxField(f, "uploadDescription", uploadDescription);
  ReadTextBoxField(f, "clipboardDescription", clipboardDescription);
  clickOutsideHides = f.Bool("clickOutsideHides", clickOutsideHides);
  clickOutsideDelay = f.Int("clickOutsideDelay", clickOutsideDelay);
}

void ExportChoiceDialog::Awake() {
  DialogNineSlice::Awake();
  closeButton = ResolveChild<DialogButton>(*this, FIELDS[0], paths_[0]);
  uploadButton = ResolveChild<DialogButton>(*this, FIELDS[1], paths_[1]);
  clipboardButton = ResolveChild<DialogButton>(*this, FIELDS[2], paths_[2]);
}

void ExportChoiceDialog::Start() {
  initialPosY = PositionY;
  initialHeight = Height;
  if (DialogButton* b = closeButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { Hide(); });
  if (DialogButton* b = uploadButton.get()) b->OnPressed.Subscribe(this, [this](DialogButton*) { OnUploadSelected.Raise(); });
  if (DialogButton* b = clipboardButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { OnClipboardSelected.Raise(); });
  OnClickedOutside.Subscribe(this, [this] {
    // The comparison is strict: with a delay of 10, an outside click at 10 elapsed tics is ignored
    // and one at 11 hides the dialog.
    if (clickOutsideHides && CurrentState() == State::Idle && ElapsedStateTics() > clickOutsideDelay) Hide();
  });
}

void ExportChoiceDialog::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() != State::Idle) return;
  for (DialogButton* b : {closeButton.get(), uploadButton.get(), clipboardButton.get()}) {
    if (b) b->UpdateTic();
  }
}

void ExportChoiceDialog::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  if (CurrentState() != State::Idle) return;
  int x = offsetX + PositionX;
  int y = offsetY + PositionY;
  if (DialogButton* b = closeButton.get()) b->Draw(r, x, y);
  title.Draw(r, x, y);
  description.Draw(r, x, y);
  // Each block is placed relative to the running y, so longer text pushes the later blocks down:
  // heights of 3 and 2 put the clipboard pair 5 rows below its template position.
  y += description.height;
  if (DialogButton* b = uploadButton.get()) b->Draw(r, x, y);
  uploadDescription.Draw(r, x, y);
  y += uploadDescription.height;
  if (DialogButton* b = clipboardButton.get()) b->Draw(r, x, y);
  clipboardDescription.Draw(r, x, y);
}

}  // namespace glyphrun
