// The shipped settings and save screens as a player reaches them from the main menu: a
// language picked by pointer on the first start, the settings, the save files with an export
// and an import of the whole store, and a change of language.
#include <gtest/gtest.h>

#include "ShippedGameHarness.h"
#include "engine/Clipboard.h"
#include "engine/PreferenceStore.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Te.h"
#include "persistence/GameSave.h"
#include "persistence/screens/LanguageSelectionScreen.h"
#include "persistence/screens/MainMenuOptions.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SaveFilesRow.h"
#include "persistence/screens/SaveFilesScreen.h"
#include "persistence/screens/SettingsScreen.h"
#include "persistence/screens/SettingsToggleButton.h"
#include "services/screens/ExportChoiceDialog.h"
#include "ui/TwoChoiceDialog.h"
#include "ui/DialogButton.h"
#include "ui/ToggleButtonGroup.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MainMenuButtons.h"

namespace glyphrun {
namespace {

class ShippedSettingsScreensTest : public ShippedGameHarness {
 protected:
  // A click on the middle of a drawn button.
  void Click(const DialogButton& b) {
    const int x = b.lastDrawnX() + b.Width / 2;
    const int y = b.lastDrawnY() + b.Height / 2;
    Pointer(x, y, -1);
    Pointer(x, y, 1);
    for (int i = 0; i < 12; ++i) Frame();
    Pointer(x, y, 0);
    Frame();
    Frame();
  }
  MainMenu& menu() { return *machine().mainMenu; }
  bool Idle(const DialogNineSlice* panel) {
    return panel && panel->CurrentState() == DialogNineSlice::State::Idle;
  }
  void OpenOptions() {
    ASSERT_TRUE(RunUntil(
        [this] { return menu().currentState() == MainMenu::State::Normal && !machine().isTransitioning; }, 600));
    Click(*menu().menuButtons->optionsButton);
    ASSERT_TRUE(RunUntil([this] { return Idle(menu().optionsMenu.get()); }, 300))
        << engine::Utf16ToUtf8(GameStates::StateName(state()));
  }
};

TEST_F(ShippedSettingsScreensTest, FromTheMainMenuSettingsSaveFilesExportImportAndLanguage) {
  // First start: the language screen; a click on a name turns the title, Return confirms.
  ASSERT_TRUE(RunUntil(State::LanguageSelectionScreen, 300));
  LanguageSelectionScreen& languages = *machine().languageSelectionScreen;
  ASSERT_TRUE(RunUntil([&] { return languages.currentState == PopUpModalScreen::State::Idle; }, 300));
  ASSERT_EQ(languages.buttons.size(), 15u);
  Click(*languages.buttons[0]);
  EXPECT_EQ(languages.selectedIndex, 0);
  Frame(engine::KeyCode::Return);
  ASSERT_TRUE(RunUntil(State::Logo, 300));
  EXPECT_EQ(engine::PreferenceStore::Instance().GetString("settings_language", u""), u"EN");

  // A first run, so that there is a slot to list, export and import.
  StartANewGame();
  ASSERT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
  // A fall in the first run is not saved yet ("too soon"): the player plays again.
  for (int attempt = 0; attempt < 4 && SaveFiles::singleton().GetSorted().empty(); ++attempt) Play(u"rocky_plateau");
  ASSERT_FALSE(SaveFiles::singleton().GetSorted().empty());
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil(State::MainMenu, 600));

  // Settings: camera shake off at once, kept when the screen closes.
  OpenOptions();
  Click(*menu().optionsMenu->settingsButton);
  SettingsScreen& settings = *machine().settingsScreen;
  ASSERT_TRUE(RunUntil([&] { return Idle(&settings); }, 300));
  Click(*settings.tabGroup->buttons[1]);
  EXPECT_EQ(settings.mode, SettingsScreen::Mode::Video);
  for (int i = 0; i < 10; ++i) Frame();
  EXPECT_EQ(ScreenText().find("\xE2\x96\xBC"), std::string::npos) << "no screen modes headless: no resolution list"
                                                                 << ScreenText();
  Click(*settings.cameraShakeButton);
  EXPECT_FALSE(AdditionalSettings::isCameraShake());
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return menu().currentState() == MainMenu::State::Normal; }, 300));
  EXPECT_TRUE(engine::PreferenceStore::Instance().HasKey(SettingsScreen::MUSIC_VOLUME));

  // Save files: the first run's slot and a new-game row; export, then import the same store.
  OpenOptions();
  Click(*menu().optionsMenu->saveFilesButton);
  SaveFilesScreen& saves = *menu().saveFilesScreen;
  ASSERT_TRUE(RunUntil([&] { return Idle(&saves); }, 300));
  ASSERT_EQ(saves.rows.size(), 2u);
  EXPECT_EQ(saves.rows[0]->mode, SaveFilesRow::Mode::SavedGame);
  EXPECT_EQ(saves.rows[1]->mode, SaveFilesRow::Mode::NewGame);
  Click(*saves.exportButton);
  EXPECT_EQ(saves.currentSaveFilesScreenState, SaveFilesScreen::SaveFilesScreenState::ExportChoice);
  const std::u16string exported = engine::Clipboard::Get();
  EXPECT_NE(exported.find(u"STRING_KEYS"), std::u16string::npos);
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil(
      [&] { return saves.currentSaveFilesScreenState == SaveFilesScreen::SaveFilesScreenState::Normal && Idle(&saves); },
      300));
  Click(*saves.importButton);
  ASSERT_EQ(saves.currentSaveFilesScreenState, SaveFilesScreen::SaveFilesScreenState::ImportChoice);
  ASSERT_TRUE(RunUntil([&] { return Idle(saves.importChoiceDialog.get()); }, 300));
  Frame(engine::KeyCode::Return);  // the clipboard
  ASSERT_EQ(saves.currentSaveFilesScreenState, SaveFilesScreen::SaveFilesScreenState::ImportConfirmation);
  ASSERT_TRUE(RunUntil([&] { return Idle(saves.importConfirmationDialog.get()); }, 300));
  Frame(engine::KeyCode::Return);
  ASSERT_TRUE(RunUntil(
      [&] { return saves.currentSaveFilesScreenState == SaveFilesScreen::SaveFilesScreenState::Normal && Idle(&saves); },
      300));
  EXPECT_EQ(saves.rows.size(), 2u);
  EXPECT_EQ(GameSave::activeSaveFile, nullptr) << "the slot in memory belonged to the store replaced";
  Frame(engine::KeyCode::Escape);
  ASSERT_TRUE(RunUntil([this] { return menu().currentState() == MainMenu::State::Normal; }, 300));

  // Language: a pick and Return switch the texts and store the choice.
  OpenOptions();
  Click(*menu().optionsMenu->languageButton);
  ASSERT_TRUE(RunUntil([&] { return languages.currentState == PopUpModalScreen::State::Idle; }, 300));
  Click(*languages.buttons[4]);
  EXPECT_EQ(languages.title.Value(), u"Choisissez une langue");
  Frame(engine::KeyCode::Return);
  ASSERT_TRUE(RunUntil([this] { return menu().currentState() == MainMenu::State::Normal; }, 300));
  EXPECT_EQ(AdditionalSettings::selectedLanguage(), u"FR");
  EXPECT_EQ(state(), State::MainMenu);
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
