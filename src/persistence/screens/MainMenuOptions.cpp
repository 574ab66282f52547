// The options panel's layout and buttons.
#include "persistence/screens/MainMenuOptions.h"

#include "engine/Input.h"
#include "foundation/Features.h"
#include "ui/DialogButton.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

// Wires five buttons by name, fits the panel to whether the codes screen is enabled, and passes
// ticks and drawing on to the buttons. The handle list in Awake follows this same order, so the
// two have to change together. Show settles the height and the place of the credits button each
// time the panel opens.
constexpr const char* FIELDS[5] = {"settingsButton", "saveFilesButton", "languageButton", "codesButton",
                                   "creditsButton"};

}  // namespace

void MainMenuOptions::ReadFields(const engine::TemplateFields& f) {
  DialogNineSlice::ReadFields(f);
  for (size_t i = 0; i < paths_.size(); ++i) paths_[i] = ReadPathField(f, FIELDS[i]);
}

void MainMenuOptions::Awake() {
  DialogNineSlice::Awake();
  engine::Handle<DialogButton>* buttons[5] = {&settingsButton, &saveFilesButton, &languageButton, &codesButton,
                                              &creditsButton};
  for (size_t i = 0; i < paths_.size(); ++i) *buttons[i] = ResolveChild<DialogButton>(*this, FIELDS[i], paths_[i]);
  OnClickedOutside.Subscribe(this, [this] { Hide(); });
  // The scene's height, before any Show has changed it.
  defaultHeight = Height;
}

void MainMenuOptions::LateUpdate() {
  if (CurrentState() == State::Idle && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Hide();
}

void MainMenuOptions::Show() {
  SetState(State::In);
  DialogButton* codes = codesButton.get();
  DialogButton* language = languageButton.get();
  DialogButton* credits = creditsButton.get();
  // Without all three the layout cannot be worked out, so the panel opens with the positions it
  // had.
  if (!codes || !language || !credits) return;
  if (Features::CODES_SCREEN_ENABLED) {
    // One step below codes, a step being the distance from language to codes: with those at 8 and
    // 11, credits goes to 14. It is derived from the other two, so repeated calls give the same
    // place.
    credits->PositionY = 2 * codes->PositionY - language->PositionY;
    Height = defaultHeight;
  } else {
    credits->PositionY = codes->PositionY;
    // With the same 8 and 11 the panel loses 3 lines.
    Height = defaultHeight + language->PositionY - codes->PositionY;
  }
}

void MainMenuOptions::UpdateTic() {
  DialogNineSlice::UpdateTic();
  for (DialogButton* b : {settingsButton.get(), saveFilesButton.get(), languageButton.get()}) {
    if (b) b->UpdateTic();
  }
  if (Features::CODES_SCREEN_ENABLED && codesButton) codesButton->UpdateTic();
  if (DialogButton* b = creditsButton.get()) b->UpdateTic();
}

void MainMenuOptions::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogNineSlice::Draw(r, offsetX, offsetY);
  // Outside Idle just the frame is drawn, without buttons.
  if (CurrentState() != State::Idle) return;
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  for (DialogButton* b : {settingsButton.get(), saveFilesButton.get(), languageButton.get()}) {
    if (b) b->Draw(r, x, y);
  }
  if (Features::CODES_SCREEN_ENABLED && codesButton) codesButton->Draw(r, x, y);
  if (DialogButton* b = creditsButton.get()) b->Draw(r, x, y);
}

}  // namespace glyphrun
