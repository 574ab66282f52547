// Damaged saves at the shipped start-up: a primary with one changed character in a slot loads
// the backup's slot, then the newest historical copy when the backup is damaged too; with
// every copy damaged the save files screen shows the slot as damaged and asks before a new
// game goes over it. Each start logs little and tries no load twice.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <string>

#include "ShippedGameHarness.h"
#include "engine/DataFolder.h"
#include "foundation/Te.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "persistence/screens/SaveFilesDeleteConfirmationDialog.h"
#include "persistence/screens/SaveFilesRow.h"
#include "persistence/screens/SaveFilesScreen.h"
#include "persistence/StorageDictionary.h"
#include "ui/screens/GameplayActionMessages.h"
#include "ui/screens/MainMenu.h"

namespace glyphrun {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void Write(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// The store text with one character changed, as a bad disk block or an editor leaves it.
std::string Changed(std::string text, size_t at) {
  text.at(at) = text[at] == 'A' ? 'B' : 'A';
  return text;
}

struct Damage {
  const char* name;
  size_t (*where)(const std::string& store);
};
const Damage DAMAGES[] = {
    {"progress data",
     [](const std::string& s) {
       const size_t begin = s.find("progress_data:") + 14;
       return begin + (s.find('\n', begin) - begin) / 2;
     }},
    {"timestamp", [](const std::string& s) { return s.find_first_of("0123456789", s.find("timestamp:")); }},
    {"record key", [](const std::string& s) { return s.find("display_name") + 4; }},
};

class DamagedSaveRunTest : public ShippedGameHarness {
 protected:
  fs::path Folder() { return fs::path(engine::DataFolder::Path()); }

  // The primary that the shipped game wrote after its first won run, made once.
  const std::string& ShippedSave() {
    static std::string saved;
    if (!saved.empty()) return saved;
    StartANewGame();
    EXPECT_TRUE(RunUntil([this] { return BackOnATab(); }, 20000));
    // A fall in the first run is not saved yet ("too soon"): the player plays again.
    for (int attempt = 0; attempt < 4 && SaveFiles::singleton().GetSorted().empty(); ++attempt)
      Play(u"rocky_plateau");
    saved = Read(Folder() / DesktopFileStorage::PRIMARY_FILE);
    EXPECT_NE(saved.find("save_file_0"), std::string::npos);
    return saved;
  }

  // A new start on the files as they are, every log line counted.
  void Restart() {
    Start();
    errors.clear();
    logBytes = 0;
    loads = 0;
    engine::Log::SetListener([this](engine::LogSeverity s, std::string_view t) {
      logBytes += t.size() + 1;
      const size_t at = t.find("Loading save ");
      if (at != std::string_view::npos && at + 13 < t.size() && std::isdigit(static_cast<unsigned char>(t[at + 13])))
        ++loads;
      if (s == engine::LogSeverity::Error) errors.emplace_back(t);
    });
  }

  // The newest slot continued from the main menu, as Play does.
  void ContinueToTheLocationScreen() {
    ASSERT_TRUE(TapUntil(
        engine::KeyCode::Return, [this] { return state() == State::QuestScreen; }, 3000))
        << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
    ASSERT_NE(GameSave::activeSaveFile, nullptr);
    EXPECT_EQ(GameSave::activeSaveFile->saveId, u"0");
    EXPECT_TRUE(QuestController::singleton()->HasCompleted(u"rocky_plateau"));
    EXPECT_EQ(loads, 1);
    EXPECT_LT(logBytes, 100'000u);
  }

  static bool HoldsAReadableSlot(const std::string& store) {
    const StorageDictionary read =
        StorageDictionary::FromJson(engine::Utf8ToUtf16(store), StorageDictionary::ReadOrder::IntsFirst);
    return read.Has(u"save_file_0") && !SaveFiles::StoreFault(read);
  }

  size_t logBytes = 0;
  int loads = 0;
};

TEST_F(DamagedSaveRunTest, OneChangedCharacterInThePrimaryLoadsTheBackupsSlotAndKeepsTheBackup) {
  const std::string good = ShippedSave();
  for (const Damage& d : DAMAGES) {
    SCOPED_TRACE(d.name);
    const std::string damaged = Changed(good, d.where(good));
    Write(Folder() / "primary_save.txt", damaged);
    Write(Folder() / "backup.txt", good);
    Restart();
    ContinueToTheLocationScreen();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("save_file_0"), std::string::npos) << errors[0];
    EXPECT_LT(errors[0].size(), 400u);
    EXPECT_EQ(engine::Utf16ToUtf8(GameplayActionMessages::lastMessage), "\n Loading saves from backup.");
    EXPECT_EQ(Read(Folder() / "backup.txt"), good);
    EXPECT_EQ(Read(Folder() / "primary_save.unreadable.txt"), damaged);
    fs::remove(Folder() / "primary_save.unreadable.txt");
  }
  // The next save writes both files from the slot that loaded.
  (void)Play(u"rocky_plateau");
  EXPECT_TRUE(HoldsAReadableSlot(Read(Folder() / "backup.txt")));
  EXPECT_EQ(Read(Folder() / "backup.txt"), Read(Folder() / "primary_save.txt"));
}

TEST_F(DamagedSaveRunTest, PrimaryAndBackupDamagedLoadTheNewestHistoricalCopy) {
  const std::string good = ShippedSave();
  const std::string damaged = Changed(good, DAMAGES[0].where(good));
  for (const fs::directory_entry& e : fs::directory_iterator(Folder())) {
    if (e.path().filename().string().starts_with("historical_")) fs::remove(e.path());
  }
  Write(Folder() / "historical_1.txt.backup", damaged);
  Write(Folder() / "historical_2.txt.backup", good);
  Write(Folder() / "primary_save.txt", damaged);
  Write(Folder() / "backup.txt", damaged);
  Restart();
  ContinueToTheLocationScreen();
  EXPECT_EQ(errors.size(), 2u);
  for (const std::string& e : errors) EXPECT_NE(e.find("save_file_0"), std::string::npos) << e;
  EXPECT_FALSE(fs::exists(Folder() / "historical_3.txt.backup"));
}

TEST_F(DamagedSaveRunTest, EveryCopyDamagedShowsTheSlotAsDamagedAndANewGameAsksFirst) {
  const std::string good = ShippedSave();
  const std::string damaged = Changed(good, DAMAGES[0].where(good));
  for (const fs::directory_entry& e : fs::directory_iterator(Folder())) {
    if (e.path().filename().string().starts_with("historical_")) Write(e.path(), damaged);
  }
  Write(Folder() / "historical_1.txt.backup", damaged);
  Write(Folder() / "primary_save.txt", damaged);
  Write(Folder() / "backup.txt", damaged);
  Restart();
  MainMenu* menu = nullptr;
  SaveFilesScreen* saves = nullptr;
  const auto asking = [&] {
    menu = machine().mainMenu.get();
    saves = menu ? menu->saveFilesScreen.get() : nullptr;
    const DialogNineSlice* dialog = saves ? saves->damagedFileConfirmationDialog.get() : nullptr;
    return saves && saves->currentSaveFilesScreenState == SaveFilesScreen::SaveFilesScreenState::DamagedConfirmation &&
           dialog->CurrentState() == DialogNineSlice::State::Idle;
  };
  ASSERT_TRUE(TapUntil(engine::KeyCode::Return, asking, 3000))
      << "stuck in " << engine::Utf16ToUtf8(GameStates::StateName(state()));
  EXPECT_EQ(loads, 0);
  ASSERT_EQ(saves->rows.size(), 2u);  // the damaged slot and the new-game row
  const SaveFilesRow& row = *saves->rows[0];
  EXPECT_TRUE(row.saveFile()->damaged);
  EXPECT_EQ(row.playerNameLabel.Value(), Te::xt(u"tid_save_damaged"));
  // Nothing was written over while the player has not answered.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_EQ(Read(Folder() / "primary_save.txt"), damaged);
  EXPECT_EQ(Read(Folder() / "backup.txt"), damaged);
  EXPECT_EQ(Read(Folder() / "primary_save.unreadable.txt"), damaged);

  // Yes: a new game, with the damaged slot out of the store; its file stays kept aside.
  saves->damagedFileConfirmationDialog->okButton->FireOnPressed();
  ASSERT_TRUE(RunUntil([this] { return state() == State::Intro || state() == State::Playing; }, 600))
      << engine::Utf16ToUtf8(GameStates::StateName(state()));
  EXPECT_FALSE(SaveFiles::singleton().HasDamaged());
  EXPECT_EQ(GameSave::activeSaveFile, nullptr);
  EXPECT_LT(logBytes, 100'000u);
  EXPECT_EQ(Read(Folder() / "primary_save.unreadable.txt"), damaged);
}

}  // namespace
}  // namespace glyphrun
