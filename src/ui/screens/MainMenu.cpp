// The main menu's prompt and the panels it opens.
#include "ui/screens/MainMenu.h"

#include "engine/TemplateFields.h"
#include "game/GameStates.h"
#include "persistence/CodeRedemptionScreen.h"
#include "persistence/GameSave.h"
#include "persistence/LanguageSelectionScreen.h"
#include "persistence/MainMenuOptions.h"
#include "persistence/SaveFilesScreen.h"
#include "persistence/SettingsScreen.h"
#include "render/grid/ColorConstants.h"
#include "ui/DialogButton.h"
#include "ui/GridText.h"
#include "ui/MenuKeys.h"
#include "ui/UiFields.h"

namespace glyphrun {

namespace {

SettingsScreen* Settings() {
  const GameStates* machine = GameStates::Singleton();
  return machine ? machine->settingsScreen.get() : nullptr;
}

LanguageSelectionScreen* Languages() {
  return LanguageSelectionScreen::singleton();
}

bool Closed(const DialogNineSlice* panel) {
  return !panel || panel->CurrentState() == DialogNineSlice::State::Disabled;
}

}  // namespace

void MainMenu::ReadFields(const engine::TemplateFields& f) {
  optionsButtonPath_ = ReadPathField(f, "optionsButton");
  optionsPath_ = ReadPathField(f, "optionsMenu");
  saveFilesPath_ = ReadPathField(f, "saveFilesScreen");
  codesPath_ = ReadPathField(f, "codeRedemptionScreen");
}

void MainMenu::Awake() {
  optionsButton = ResolveChild<DialogButton>(*this, "optionsButton", optionsButtonPath_);
  optionsMenu = ResolveChild<MainMenuOptions>(*this, "optionsMenu", optionsPath_);
  saveFilesScreen = ResolveChild<SaveFilesScreen>(*this, "saveFilesScreen", saveFilesPath_);
  codeRedemptionScreen = ResolveChild<CodeRedemptionScreen>(*this, "codeRedemptionScreen", codesPath_);
  if (DialogButton* b = optionsButton.get())
    b->OnPressed.Subscribe(this, [this](DialogButton*) { SetState(State::OptionsMenu); });
  if (MainMenuOptions* options = optionsMenu.get()) options->SetCurrentState(DialogNineSlice::State::Disabled);
}

// On the first frame: the panel finds its own buttons when it is made, after the menu.
void MainMenu::Start() {
  MainMenuOptions* options = optionsMenu.get();
  if (!options) return;
  const auto on = [this](engine::Handle<DialogButton>& button, State state) {
    if (DialogButton* b = button.get()) b->OnPressed.Subscribe(this, [this, state](DialogButton*) { SetState(state); });
  };
  on(options->settingsButton, State::SettingsScreen);
  on(options->saveFilesButton, State::SaveFilesScreen);
  on(options->languageButton, State::LanguageSelectionScreen);
  // Codes need a selected slot with progress.
  if (DialogButton* b = options->codesButton.get()) {
    b->OnPressed.Subscribe(this, [this](DialogButton*) {
      const SaveFiles::SlotPtr& slot = GameSave::selectedSaveFile;
      if (slot && !slot->progressData.empty()) SetState(State::CodeRedemptionScreen);
    });
  }
}

void MainMenu::SetState(State newState) {
  switch (newState) {
    case State::OptionsMenu:
      if (MainMenuOptions* o = optionsMenu.get()) o->Show();
      break;
    case State::SettingsScreen:
      if (SettingsScreen* s = Settings()) s->Show();
      break;
    case State::SaveFilesScreen:
      if (SaveFilesScreen* s = saveFilesScreen.get()) s->Show();
      break;
    case State::LanguageSelectionScreen:
      if (LanguageSelectionScreen* l = Languages()) {
        l->canBack = true;
        l->Show();
      }
      break;
    case State::CodeRedemptionScreen:
      if (CodeRedemptionScreen* c = codeRedemptionScreen.get()) c->Show();
      break;
    default:
      break;
  }
  currentState = newState;
}

void MainMenu::UpdateTic() {
  const State before = currentState;
  UpdateStateTic();
  // Keys the panels answered stay caught for the menu's own prompt: a Return that confirmed
  // an import must not also start play once the panel is gone.
  if (before != State::Idle && currentState == State::Idle) MenuKeys::Clear();
}

void MainMenu::UpdateStateTic() {
  switch (currentState) {
    case State::FadeIn:
      currentState = State::Idle;
      break;
    case State::Idle: {
      DialogButton* options = optionsButton.get();
      if (options) options->UpdateTic();
      const bool overOptions = options && options->IsMouseInside();
      if (currentState == State::Idle &&
          (MenuKeys::Take(MenuKeys::Key::Confirm) || (MenuKeys::PointerPressed() && !overOptions))) {
        HandlePlayPressed(nullptr);
      }
      break;
    }
    case State::OptionsMenu:
      if (MainMenuOptions* o = optionsMenu.get()) o->UpdateTic();
      if (currentState == State::OptionsMenu && Closed(optionsMenu.get())) currentState = State::Idle;
      break;
    case State::SettingsScreen:
      if (SettingsScreen* s = Settings()) s->UpdateTic();
      if (Closed(Settings())) currentState = State::Idle;
      break;
    case State::SaveFilesScreen: {
      SaveFilesScreen* s = saveFilesScreen.get();
      if (s) s->UpdateTic();
      if (!Closed(s)) break;
      currentState = State::Idle;
      if (s && s->selectedSaveFile) {
        GameSave::selectedSaveFile = s->selectedSaveFile;
        s->selectedSaveFile.reset();
        HandlePlayPressed(nullptr);
      }
      break;
    }
    case State::LanguageSelectionScreen: {
      LanguageSelectionScreen* l = Languages();
      if (l) l->UpdateTic();
      if (!l || l->IsDone()) currentState = State::Idle;
      break;
    }
    case State::CodeRedemptionScreen: {
      CodeRedemptionScreen* c = codeRedemptionScreen.get();
      if (c) c->UpdateTic();
      if (!c || c->currentState == CodeRedemptionScreen::State::Disabled) currentState = State::Idle;
      break;
    }
    default:
      break;
  }
}

void MainMenu::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  GridText::WriteCentered(r, offsetX, offsetY - 3, u"G L Y P H R U N", ColorConstants::white);
  GridText::WriteCentered(r, offsetX, offsetY + 1, u"[ Play ]", ColorConstants::yellow);
  GridText::WriteCentered(r, offsetX, offsetY + 3, u"Enter to play", ColorConstants::grey);
  if (DialogButton* b = optionsButton.get()) b->Draw(r, offsetX, offsetY);
  switch (currentState) {
    case State::OptionsMenu:
      if (MainMenuOptions* o = optionsMenu.get()) o->Draw(r, offsetX, offsetY);
      break;
    case State::SettingsScreen:
      if (SettingsScreen* s = Settings()) s->Draw(r, offsetX, offsetY);
      break;
    case State::SaveFilesScreen:
      if (SaveFilesScreen* s = saveFilesScreen.get()) s->Draw(r, offsetX, offsetY);
      break;
    case State::LanguageSelectionScreen:
      if (LanguageSelectionScreen* l = Languages()) l->Draw(r, offsetX, 0);
      break;
    case State::CodeRedemptionScreen:
      if (CodeRedemptionScreen* c = codeRedemptionScreen.get()) c->Draw(r, offsetX, 0);
      break;
    default:
      break;
  }
}

}  // namespace glyphrun
