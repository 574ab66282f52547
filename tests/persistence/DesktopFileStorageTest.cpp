// The desktop back ends on real files: saving the primary and its backup, loading with the
// backup as the fallback for a missing or damaged primary (kept aside first), write failures
// at every step of the file layer, a full disk and a read-only folder, the historical copies,
// the text files of the script storage, the working-folder store and the folder migration.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Files.h"
#include "engine/PreferenceStore.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"
#include "foundation/core/StringCipher.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GeneralPatches.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveFolderMigration.h"
#include "persistence/SaveTestSupport.h"
#include "persistence/WorkingFolderStorage.h"
#include "support/Preferences.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

namespace fs = std::filesystem;
using savetest::LastMessage;
using savetest::LogLines;
using savetest::ReadBytes;
using savetest::TempFolder;
using savetest::WriteBytes;

// Runs the stores against real files in a temporary folder. A test typically saves through one
// store object and loads through a fresh one, so what it checks has passed through the disk and
// not just through memory. Damage comes from bytes written straight into the files, from a failure
// armed at one step of the file layer, or from a small mounted file system. The outcome is read
// from the store's contents, from the files left in the folder, and from the last message and the
// captured log. Preferences, clock and messages are shared by all stores of a test, so loops over
// cases reset what they compare.
class DesktopFileStorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    clock = &engine::Clock::UseFake();
    GameplayActionMessages::Clear();
  }

  // A store with two slots, saved.
  void SaveTwoSlots(const fs::path& folder) {
    // There is no Load before the Save, so nothing the folder held earlier enters the store. Loops
    // can call this again to get back to the same two slots with last id 1.
    DesktopFileStorage storage(folder);
    storage.SetString(u"save_file_0", u"{save_id:0,\nuId:AAAAAA}");
    storage.SetString(u"save_file_1", u"{save_id:1,\nuId:BBBBBB,\nplayer_name:\"Ann, the bold\"}");
    storage.SetInt(u"save_file_last_id", 1);
    storage.SetBool(u"flag", true);
    storage.Save();
  }
  // The fallbacks passed here (empty text, -5, false) all differ from the saved values, so a key
  // lost on the way to disk fails the check instead of passing by its default.
  static void ExpectTwoSlots(DesktopFileStorage& storage) {
    EXPECT_EQ(storage.GetString(u"save_file_0", u""), u"{save_id:0,\nuId:AAAAAA}");
    EXPECT_EQ(storage.GetInt(u"save_file_last_id", -5), 1);
    EXPECT_TRUE(storage.GetBool(u"flag", false));
  }

  // The number, version and date of the last historical copy live in the preferences and not in
  // the folder. Tests that expect historical_1 rely on starting without them.
  ScopedPreferences preferences;
  TempFolder dir;
  engine::FakeClock* clock = nullptr;
};

TEST_F(DesktopFileStorageTest, WithoutFilesAnEmptyPrimaryIsMadeAndTheStoreStaysEmpty) {
  DesktopFileStorage storage(dir.path);
  LogLines log;
  storage.Load();
  EXPECT_TRUE(fs::exists(dir.path / "primary_save.txt"));
  // Zero bytes, not an empty object: the file only marks the place, and the second load below has
  // to accept it.
  EXPECT_EQ(fs::file_size(dir.path / "primary_save.txt"), 0u);
  EXPECT_EQ(storage.dataDictionary().size(), 0u);
  EXPECT_TRUE(log.Any("No saved data found, creating new save file at "));
  // The empty primary of a fresh store loads as a store without slots.
  DesktopFileStorage again(dir.path);
  again.Load();
  // The caller's fallback is 5, so the -1 is a value the load itself put into the store.
  EXPECT_EQ(again.GetInt(u"save_file_last_id", 5), -1);
  EXPECT_TRUE(log.errors.empty());
}

TEST_F(DesktopFileStorageTest, SaveWritesThePrimaryAndAnEqualBackupThatLoadBack) {
  SaveTwoSlots(dir.path);
  const std::string primary = ReadBytes(dir.path / "primary_save.txt");
  EXPECT_EQ(primary, ReadBytes(dir.path / "backup.txt"));
  EXPECT_NE(primary.find("STRING_KEYS:["), std::string::npos);
  EXPECT_NE(primary.find('\n'), std::string::npos);  // laid out, quotes as they are
  DesktopFileStorage storage(dir.path);
  storage.Load();
  ExpectTwoSlots(storage);
  EXPECT_EQ(storage.GetString(u"save_file_1", u""),
            u"{save_id:1,\nuId:BBBBBB,\nplayer_name:\"Ann, the bold\"}");
  // The first load of this version keeps a historical copy of what it read.
  EXPECT_EQ(ReadBytes(dir.path / "historical_1.txt.backup"), primary);
  // Covers the save and the load together: neither may leave a temporary of the atomic write
  // beside the finished files.
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path))
    EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
}

TEST_F(DesktopFileStorageTest, OnlyABackupLoadsWithTheBackupMessage) {
  SaveTwoSlots(dir.path);
  fs::remove(dir.path / "primary_save.txt");
  DesktopFileStorage storage(dir.path);
  LogLines log;
  storage.Load();
  ExpectTwoSlots(storage);
  EXPECT_EQ(LastMessage(), "\n Loading saves from backup.");
  // A missing primary is a warning, while a damaged one is logged as an error. The text that came
  // from the backup still becomes historical_1.
  EXPECT_TRUE(LogLines::Has(log.warnings, "No save file at: "));
  EXPECT_TRUE(LogLines::Has(log.warnings, "Loading from backup: "));
  EXPECT_TRUE(fs::exists(dir.path / "historical_1.txt.backup"));
}

TEST_F(DesktopFileStorageTest, ADamagedPrimaryIsKeptAsideAndTheBackupLoads) {
  SaveTwoSlots(dir.path);
  const std::string good = ReadBytes(dir.path / "primary_save.txt");
  struct Case {
    const char* name;
    std::string bytes;
    const char* keptAs;
  };
  // The same bytes are kept once: the second truncation finds its text already in
  // primary_save.unreadable.txt and adds no file, so the garbage after it takes -1, then -2 and -3
  // follow. An empty primary is a fresh store when alone, but beside a backup it counts as
  // damaged.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "primary_save.unreadable.txt"},
      {"the same truncation again", good.substr(0, good.size() / 2), "primary_save.unreadable.txt"},
      {"garbage", "\x01\x02 not a store {{", "primary_save.unreadable-1.txt"},
      {"empty beside a backup", "", "primary_save.unreadable-2.txt"},
      {"an unclosed quote", "{a:\"open,STRING_KEYS:[a]}", "primary_save.unreadable-3.txt"},
  };
  for (const Case& c : cases) {
    WriteBytes(dir.path / "primary_save.txt", c.bytes);
    // All cases expect the same message, so without clearing, the one from the turn before would
    // satisfy the check.
    GameplayActionMessages::Clear();
    DesktopFileStorage storage(dir.path);
    storage.Load();
    // The backup is written once, before the loop, so this also shows that loading from it leaves
    // it usable for the next turn.
    ExpectTwoSlots(storage);
    EXPECT_EQ(LastMessage(), "\n Loading saves from backup.") << c.name;
    EXPECT_EQ(ReadBytes(dir.path / c.keptAs), c.bytes) << c.name;
  }
  // Five damaged loads give four files because two of them had equal bytes.
  EXPECT_FALSE(fs::exists(dir.path / "primary_save.unreadable-4.txt"));
  // Only texts that loaded became history: the copy of the backup.
  EXPECT_EQ(ReadBytes(dir.path / "historical_1.txt.backup"), good);
}

TEST_F(DesktopFileStorageTest, BothFilesDamagedAreKeptAsideAndTheStoreStartsEmpty) {
  WriteBytes(dir.path / "primary_save.txt", "{half");
  WriteBytes(dir.path / "backup.txt", "{also half");
  DesktopFileStorage storage(dir.path);
  LogLines log;
  storage.Load();
  EXPECT_EQ(storage.dataDictionary().size(), 0u);
  EXPECT_EQ(ReadBytes(dir.path / "primary_save.unreadable.txt"), "{half");
  EXPECT_EQ(ReadBytes(dir.path / "backup.unreadable.txt"), "{also half");
  EXPECT_EQ(GameplayActionMessages::lastColor.r, 1.0f);
  EXPECT_EQ(GameplayActionMessages::lastColor.g, 0.0f);
  EXPECT_EQ(LastMessage(), "\n Saves could not be loaded; the files were kept aside.");
  // One for each file, one for the outcome.
  EXPECT_EQ(log.errors.size(), 3u);
  // Neither text could be read, so there was nothing worth keeping as history.
  EXPECT_FALSE(fs::exists(dir.path / "historical_1.txt.backup"));
}

// A store of one slot as the game writes it: the progress data enciphered in the record.
std::string OneEncipheredSlot(const fs::path& folder) {
  SaveFiles::SaveFileMeta meta;
  meta.saveId = u"0";
  meta.uniqueId = u"AAAAAA";
  meta.displayName = u"Primary Game";
  meta.timestamp = engine::DateTime::FromParts(2026, 12, 1, 10, 0, 0);
  // Set together with the enciphered text below. The undamaged record must pass StoreFault, since
  // the tests use it as the good copy to fall back to.
  meta.encrypted = true;
  meta.progressData = StringCipher::Encrypt(
      u"{version:4.33.0,rng:3,hero_settings:{playerName:Zed},progress_flags:{show_stone:True,show_items:True},"
      u"quest_data:{has_completed:[rocky_plateau,virovova_valley]}}",
      SaveFiles::Passphrase());
  DesktopFileStorage storage(folder);
  storage.SetString(u"save_file_0", meta.ToString());
  storage.SetInt(u"save_file_last_id", 0);
  storage.Save();
  return ReadBytes(folder / "primary_save.txt");
}

// The store text with one character changed at the first place `where` finds.
std::string ChangedAt(std::string text, size_t where) {
  // An 'A' turns into 'B' and anything else into 'A', so the character is sure to differ while the
  // length stays the same. `where` must be a real index: a failed find would give npos, far
  // outside the text.
  text[where] = text[where] == 'A' ? 'B' : 'A';
  return text;
}

TEST_F(DesktopFileStorageTest, AStoreWithASlotThatDoesNotReadFallsBackToTheBackupThenTheNewestCopy) {
  const std::string good = OneEncipheredSlot(dir.path);
  // "progress_data:" has 14 characters, so this is the index just past the colon.
  const size_t cipher = good.find("progress_data:") + 14;
  struct Damage {
    const char* name;
    std::string text;
  };
  // The damage sits inside values and keys, so the text still parses as a store and it takes the
  // check of the slots to notice. The first case hits the middle of the cipher text: with the
  // value starting at 200 and its line ending at 300, index 250 changes. The last turns the first
  // save_file_0 into saAe_file_0.
  const Damage damages[] = {
      {"progress data", ChangedAt(good, cipher + (good.find('\n', cipher) - cipher) / 2)},
      {"timestamp", ChangedAt(good, good.find_first_of("0123456789", good.find("timestamp:")))},
      {"record key", ChangedAt(good, good.find("display_name") + 3)},
      {"slot key", ChangedAt(good, good.find("save_file_0") + 2)},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.name);
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path)) fs::remove(e.path());
    // Goes with the emptied folder. With the last turn's version and date still in the
    // preferences, no new copy would be due on the same day, and historical_1 would be missing
    // below.
    engine::PreferenceStore::Instance().DeleteAll();
    WriteBytes(dir.path / "primary_save.txt", d.text);
    WriteBytes(dir.path / "backup.txt", good);
    {
      DesktopFileStorage storage(dir.path);
      LogLines log;
      storage.Load();
      EXPECT_EQ(LastMessage(), "\n Loading saves from backup.");
      // An ASSERT, because the lines after it index the first error.
      ASSERT_EQ(log.errors.size(), 1u);
      EXPECT_NE(log.errors[0].find("primary_save.txt"), std::string::npos) << log.errors[0];
      // The report names the slot in the slot key case too, where its first mention in the text
      // has been changed.
      EXPECT_NE(log.errors[0].find("save_file_0"), std::string::npos) << log.errors[0];
      // A bound on the length, so that the report cannot carry the whole store text into the log.
      EXPECT_LT(log.errors[0].size(), 300u);
      EXPECT_EQ(SaveFiles::StoreFault(storage.dataDictionary()), std::nullopt);
      EXPECT_EQ(ReadBytes(dir.path / "primary_save.unreadable.txt"), d.text);
      EXPECT_EQ(ReadBytes(dir.path / "historical_1.txt.backup"), good);
      // The store now holds the backup's whole slots, so this save may write both files again.
      // Compare the last block, where the store keeps a damaged slot and the backup is left alone.
      storage.Save();
      EXPECT_EQ(ReadBytes(dir.path / "backup.txt"), ReadBytes(dir.path / "primary_save.txt"));
      // Two equal files could also be two empty ones, so the slot's data is looked for as well.
      EXPECT_NE(ReadBytes(dir.path / "backup.txt").find("progress_data:"), std::string::npos);
    }
    // Primary and backup damaged: the newest historical copy.
    WriteBytes(dir.path / "historical_2.txt.backup", "{damaged, but older copies are never read");
    // The good copy becomes the one with the highest number, while the number in the preferences
    // is still 1. The newest copy therefore has to be found from the files in the folder, and
    // reading historical_2 instead would give text that does not parse.
    fs::rename(dir.path / "historical_1.txt.backup", dir.path / "historical_3.txt.backup");
    WriteBytes(dir.path / "primary_save.txt", d.text);
    WriteBytes(dir.path / "backup.txt", d.text);
    {
      DesktopFileStorage storage(dir.path);
      LogLines log;
      storage.Load();
      // One error for the primary and one for the backup; turning to a historical copy is a
      // warning.
      EXPECT_EQ(log.errors.size(), 2u);
      EXPECT_TRUE(LogLines::Has(log.warnings, "Loading from historical copy: "));
      EXPECT_EQ(SaveFiles::StoreFault(storage.dataDictionary()), std::nullopt);
      EXPECT_EQ(ReadBytes(dir.path / "backup.unreadable.txt"), d.text);
      // A text that came from a historical copy is not copied into history a second time.
      EXPECT_FALSE(fs::exists(dir.path / "historical_4.txt.backup"));
    }
    // All damaged: what read stays in memory with its damaged slot, and no save writes the
    // backup from it.
    WriteBytes(dir.path / "historical_3.txt.backup", d.text);
    {
      DesktopFileStorage storage(dir.path);
      LogLines log;
      storage.Load();
      EXPECT_EQ(LastMessage(), "\n Saves could not be loaded; the files were kept aside.");
      EXPECT_NE(SaveFiles::StoreFault(storage.dataDictionary()), std::nullopt);
      storage.Save();
      // The backup still holds the bytes written before the loads, so keeping a file aside copies
      // it and leaves the original in place.
      EXPECT_EQ(ReadBytes(dir.path / "backup.txt"), d.text);
      EXPECT_FALSE(fs::exists(dir.path / "historical_4.txt.backup"));
      // Once the damaged slot is gone, the backup follows the primary again.
      for (const std::u16string& key : storage.dataDictionary().Keys()) {
        // The prefix matches save_file_last_id as well as the slot, so the record of the last id
        // goes with it.
        if (key.starts_with(u"save_file")) storage.DeleteKey(key);
      }
      storage.Save();
      EXPECT_EQ(ReadBytes(dir.path / "backup.txt"), ReadBytes(dir.path / "primary_save.txt"));
    }
  }
}

TEST_F(DesktopFileStorageTest, AFailureAtAnyStepOfTheWriteLeavesFilesThatLoad) {
  using Step = engine::Files::Step;
  struct Case {
    Step step;
    bool newTextInPlace;  // only a failed folder sync comes after the rename
  };
  // In the order in which a write passes through them. Up to and including Rename the old primary
  // is still in place; at FolderSync the new text has already replaced it.
  const Case cases[] = {{Step::Create, false}, {Step::Write, false},  {Step::Sync, false},
                        {Step::Close, false},  {Step::Rename, false}, {Step::FolderSync, true}};
  for (const Case& c : cases) {
    // Saved afresh in each turn, so a turn starts from last id 1 whatever the failed save before
    // it left behind.
    SaveTwoSlots(dir.path);
    const std::string before = ReadBytes(dir.path / "primary_save.txt");
    DesktopFileStorage storage(dir.path);
    storage.Load();
    storage.SetString(u"save_file_7", u"{save_id:7}");
    storage.SetInt(u"save_file_last_id", 7);
    GameplayActionMessages::Clear();
    LogLines log;
    // Armed after Load, which keeps a historical copy of its own, so that the failure falls to the
    // save under test.
    engine::Files::FailStepForTests(c.step, c.step == Step::Write ? ENOSPC : EIO);
    storage.Save();
    // Disarmed before the reload, so that the files are read back by a file layer without a
    // failure waiting in it.
    engine::Files::FailStepForTests(std::nullopt);
    EXPECT_EQ(LastMessage(), "\n Failed to save file.") << static_cast<int>(c.step);
    EXPECT_TRUE(LogLines::Has(log.errors, "Failed to save file at: "));
    EXPECT_EQ(ReadBytes(dir.path / "backup.txt"), before);  // the backup follows only a written primary
    if (!c.newTextInPlace) {
      EXPECT_EQ(ReadBytes(dir.path / "primary_save.txt"), before);
    }
    DesktopFileStorage reloaded(dir.path);
    reloaded.Load();
    // After a failed folder sync the save is reported as failed, yet the reload finds id 7, since
    // the rename had taken effect. After the other failures it finds the earlier 1.
    EXPECT_EQ(reloaded.GetInt(u"save_file_last_id", -5), c.newTextInPlace ? 7 : 1);
    EXPECT_EQ(reloaded.GetString(u"save_file_0", u""), u"{save_id:0,\nuId:AAAAAA}");
    for (const fs::directory_entry& e : fs::directory_iterator(dir.path))
      EXPECT_EQ(e.path().filename().string().find(".tmp-"), std::string::npos) << e.path();
  }
}

// A process killed mid-save leaves its temporary file: the next load clears those of the
// store's own files and nothing else; every step of a write is announced, in order.
TEST_F(DesktopFileStorageTest, LoadingClearsTemporariesThatKilledSavesLeft) {
  SaveTwoSlots(dir.path);
  std::vector<engine::Files::Step> steps;
  // The hook holds a reference to the local vector, so it has to be taken out again before the
  // vector goes; doing that right after the write also keeps later steps out of the list.
  engine::Files::SetStepHookForTests([&steps](engine::Files::Step s) { steps.push_back(s); });
  ASSERT_TRUE(engine::Files::WriteAtomic(dir.path / "other.txt", "x"));
  engine::Files::SetStepHookForTests({});
  using Step = engine::Files::Step;
  EXPECT_EQ(steps, (std::vector<Step>{Step::Create, Step::Write, Step::Sync, Step::Close, Step::Rename,
                                      Step::FolderSync}));
  // A temporary is named by a dot, its target's name, ".tmp-" and six characters. The first two
  // fit that for the store's own files and are cleared. The third belongs to another file, and the
  // last has a nine-character ending, so both stay.
  for (const char* name : {".primary_save.txt.tmp-a1B2c3", ".backup.txt.tmp-Zz9Yy8", ".other.txt.tmp-q1w2e3",
                           ".primary_save.txt.tmp-long-name"}) {
    WriteBytes(dir.path / name, "{half");
  }
  DesktopFileStorage storage(dir.path);
  storage.Load();
  EXPECT_EQ(storage.GetInt(u"save_file_last_id", -5), 1);
  EXPECT_FALSE(fs::exists(dir.path / ".primary_save.txt.tmp-a1B2c3"));
  EXPECT_FALSE(fs::exists(dir.path / ".backup.txt.tmp-Zz9Yy8"));
  EXPECT_TRUE(fs::exists(dir.path / ".other.txt.tmp-q1w2e3"));
  EXPECT_TRUE(fs::exists(dir.path / ".primary_save.txt.tmp-long-name"));
}

TEST_F(DesktopFileStorageTest, AFailedBackupIsShownAndTheNewPrimaryStands) {
  SaveTwoSlots(dir.path);
  fs::remove(dir.path / "backup.txt");
  fs::create_directory(dir.path / "backup.txt");  // nothing can be renamed over a folder
  DesktopFileStorage storage(dir.path);
  // The primary is intact, so a folder in the backup's place does not disturb loading.
  storage.Load();
  storage.SetString(u"save_file_4", u"{save_id:4}");
  storage.SetInt(u"save_file_last_id", 4);
  LogLines log;
  storage.Save();
  EXPECT_EQ(LastMessage(), "\n Failed to backup save file.");
  EXPECT_TRUE(LogLines::Has(log.errors, "Failed to backup at: "));
  DesktopFileStorage reloaded(dir.path);
  reloaded.Load();
  // Id 4 and not 1: the primary was already replaced when the backup was tried, and its failure
  // does not undo that.
  EXPECT_EQ(reloaded.GetInt(u"save_file_last_id", -5), 4);
}

TEST_F(DesktopFileStorageTest, AStoreThatWouldNotReadBackIsNotWritten) {
  SaveTwoSlots(dir.path);
  const std::string before = ReadBytes(dir.path / "primary_save.txt");
  DesktopFileStorage storage(dir.path);
  storage.Load();
  // Quoted for its comma, the inner quote would end it: the text cannot hold this value.
  storage.SetString(u"note", u"a,\"b");
  // The setter accepts the value; it is the save that finds the text would not read back, and it
  // does so before the primary is replaced. The message is the one of a failed write.
  storage.Save();
  EXPECT_EQ(LastMessage(), "\n Failed to save file.");
  EXPECT_EQ(ReadBytes(dir.path / "primary_save.txt"), before);
}

// A tmpfs of its own, mounted for the test; the tests using it need the right to mount.
class ScratchMount {
 public:
  // The mount point has to exist before mounting. A refused mount is recorded instead of thrown,
  // so that the test can skip itself.
  ScratchMount(const fs::path& at, const char* options) : at_(at) {
    fs::create_directories(at);
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", 0, options) == 0;
  }
  ~ScratchMount() {
    // Unmounts only what this object mounted. MNT_DETACH takes the mount out of the tree at once
    // even if a file on it is still open, so the temporary folder around it can be removed
    // afterwards.
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  // A copy would unmount the same place a second time.
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;
  [[nodiscard]] bool mounted() const { return mounted_; }
  // MS_REMOUNT changes the existing mount and keeps its files, so the saves made before stay
  // readable. The kernel refuses while a file there is open for writing.
  [[nodiscard]] bool RemountReadOnly() const {
    return ::mount("tmpfs", at_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
  }

 private:
  fs::path at_;
  bool mounted_ = false;
};

TEST_F(DesktopFileStorageTest, AFullDiskAndAReadOnlyFolderAlikeLeaveThePreviousSaves) {
  for (const bool readOnly : {false, true}) {
    // Lives for one turn, so it is unmounted before the fixture's folder goes.
    ScratchMount mount(dir.path / (readOnly ? "ro" : "full"), "size=256k");
    if (!mount.mounted()) GTEST_SKIP() << "mounting a scratch file system needs the right to mount";
    const fs::path folder = dir.path / (readOnly ? "ro" : "full");
    // The saves that must survive are written while the file system still has room and takes
    // writes.
    SaveTwoSlots(folder);
    const std::string before = ReadBytes(folder / "primary_save.txt");
    DesktopFileStorage storage(folder);
    storage.Load();
    if (readOnly) {
      ASSERT_TRUE(mount.RemountReadOnly());
    } else {
      // Fill what is left, so the next write runs out of room.
      std::ofstream filler(folder / "filler", std::ios::binary);
      const std::string block(4096, 'x');
      // Ends when the stream reports a failed write. 256k holds 64 blocks of 4096 bytes, and the
      // saves already take some of them, so the loop is short.
      while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    // 20000 characters need about five blocks of 4096 bytes, so the new text cannot slip into a
    // small remainder.
    storage.SetString(u"save_file_2", std::u16string(20000, u'y'));
    GameplayActionMessages::Clear();
    storage.Save();
    EXPECT_EQ(LastMessage(), "\n Failed to save file.") << readOnly;
    EXPECT_EQ(ReadBytes(folder / "primary_save.txt"), before);
    EXPECT_EQ(ReadBytes(folder / "backup.txt"), before);
  }
}

TEST_F(DesktopFileStorageTest, HistoricalCopiesGrowApartWithinOneVersion) {
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  const engine::DateTime start = clock->LocalNow();
  struct Case {
    int32_t lastNumber;
    const char* version;
    double daysLater;
    int32_t expectedNumber;  // 0: no copy
  };
  // The wait grows with the number of the last copy. After copy 1 a full day is enough and 0.9 is
  // not; after copy 2, 2.5 days are too few and 3 suffice; after copy 5, 13 are too few and 14
  // suffice. A copy from another version, 4.20.0 here, is followed by a new one at once, with no
  // day passed.
  const Case cases[] = {
      {2, "4.33.0", 2.5, 0}, {2, "4.33.0", 3.0, 3},  {1, "4.33.0", 0.9, 0},  {1, "4.33.0", 1.0, 2},
      {4, "4.33.0", 6.9, 0}, {5, "4.33.0", 13.0, 0}, {5, "4.33.0", 14.0, 6}, {1, "4.20.0", 0.0, 2},
  };
  for (const Case& c : cases) {
    TempFolder folder;
    for (int k = 1; k <= c.lastNumber; ++k)
      WriteBytes(folder.path / ("historical_" + std::to_string(k) + ".txt.backup"), "old");
    // These three values are the state left by the last copy, set to agree with the files written
    // above.
    prefs.SetInt(DesktopFileStorage::HISTORICAL_LAST_NUMBER_KEY, c.lastNumber);
    prefs.SetString(DesktopFileStorage::HISTORICAL_VERSION_KEY, engine::Utf8ToUtf16(c.version));
    prefs.SetString(DesktopFileStorage::HISTORICAL_DATE_KEY, StorageDictionary::TimeToText(start));
    clock->SetLocalNow(start.AddDays(c.daysLater));
    DesktopFileStorage(folder.path).CreateHistoricalBackup(u"{text}");
    // When no copy is due the number must stay as it was, so a copy held back does not use one up.
    const int32_t made = c.expectedNumber == 0 ? c.lastNumber : c.expectedNumber;
    EXPECT_EQ(prefs.GetInt(DesktopFileStorage::HISTORICAL_LAST_NUMBER_KEY, 0), made)
        << c.lastNumber << " " << c.daysLater;
    if (c.expectedNumber > 0) {
      EXPECT_EQ(ReadBytes(folder.path / ("historical_" + std::to_string(c.expectedNumber) + ".txt.backup")),
                "{text}");
      // The stored version moves on to the current one, which shows in the last case, where it
      // started as 4.20.0.
      EXPECT_EQ(prefs.GetString(DesktopFileStorage::HISTORICAL_VERSION_KEY), u"4.33.0");
    }
    clock->SetLocalNow(start);
  }
}

TEST_F(DesktopFileStorageTest, TextFilesStayInsideTheStore) {
  DesktopFileStorage storage(dir.path);
  // The folder Runeweave does not exist yet; saving the file creates it.
  storage.SaveTextFile(u"Runeweave/save_0.txt", u"data");
  EXPECT_EQ(ReadBytes(dir.path / "Runeweave/save_0.txt"), "data");
  EXPECT_TRUE(storage.Exists(u"Runeweave"));  // a folder counts
  EXPECT_EQ(storage.LoadTextFile(u"Runeweave/save_0.txt"), std::u16string(u"data"));
  EXPECT_GT(storage.GetCreatedTime(u"Runeweave/save_0.txt").Ticks(), 0);
  EXPECT_GT(storage.GetModifiedTime(u"Runeweave/save_0.txt").Ticks(), 0);
  storage.Delete(u"Runeweave/save_0.txt");
  EXPECT_FALSE(storage.Exists(u"Runeweave/save_0.txt"));
  LogLines log;
  // Placed beside the store's folder, where "../outside.txt" would reach it. It lies outside the
  // test's own folder, so it is removed by hand below.
  WriteBytes(dir.path.parent_path() / "outside.txt", "secret");
  for (std::u16string_view bad : {u"../outside.txt", u"/etc/hostname", u""}) {
    storage.SaveTextFile(bad, u"x");
    EXPECT_FALSE(storage.Exists(bad));
    EXPECT_FALSE(storage.LoadTextFile(bad).has_value());
    storage.Delete(bad);
  }
  // Three paths (climbing out, absolute, empty) times four calls, with one error for each.
  EXPECT_EQ(log.errors.size(), 12u);
  EXPECT_EQ(ReadBytes(dir.path.parent_path() / "outside.txt"), "secret");
  fs::remove(dir.path.parent_path() / "outside.txt");
  EXPECT_THROW(storage.StreamingCopy(u"no/such/source", u"x", {}), std::runtime_error);
  EXPECT_THROW((void)storage.ListDir(u""), NotImplementedError);
}

TEST_F(DesktopFileStorageTest, OldHistoricalNamesAreRenamedOrDropped) {
  WriteBytes(dir.path / "historical_1.txt", "one");
  WriteBytes(dir.path / "historical_1.txt.backup", "kept");
  WriteBytes(dir.path / "historical_2.txt", "two");
  // The patch finds the store through the SaveFiles singleton, so one has to be installed there;
  // the reset afterwards takes it out again.
  SaveFiles::singleton().storage = std::make_unique<DesktopFileStorage>(dir.path);
  LogLines log;
  GeneralPatches::MigrateHistoricalBackupExtension();
  SaveFiles::ResetForTests();
  EXPECT_FALSE(fs::exists(dir.path / "historical_1.txt"));
  // Where the new name is already taken, its file wins and the old one is deleted; historical_2
  // has no such rival and is moved.
  EXPECT_EQ(ReadBytes(dir.path / "historical_1.txt.backup"), "kept");
  EXPECT_FALSE(fs::exists(dir.path / "historical_2.txt"));
  EXPECT_EQ(ReadBytes(dir.path / "historical_2.txt.backup"), "two");
  EXPECT_TRUE(log.Any("Deleting \""));
  EXPECT_TRUE(log.Any("Moving \""));
}

TEST_F(DesktopFileStorageTest, TheWorkingFolderStoreKeepsOneFileInItsSaveFolder) {
  WorkingFolderStorage storage(dir.path);
  storage.Load();
  // The first load makes the save folder as well as the primary in it.
  EXPECT_TRUE(fs::exists(dir.path / "save/primary_save.txt"));
  storage.SetString(u"save_file_0", u"{save_id:0}");
  storage.SetInt(u"save_file_last_id", 0);
  storage.Save();
  const std::string text = ReadBytes(dir.path / "save/primary_save.txt");
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(storage.GetStoragePath(), engine::Utf8ToUtf16((dir.path / "save/primary_save.txt").string()));
  storage.SaveTextFile(u"Runeweave/a.txt", u"a");
  EXPECT_TRUE(storage.Exists(u"Runeweave"));
  WorkingFolderStorage again(dir.path);
  again.Load();
  EXPECT_EQ(again.GetString(u"save_file_0", u""), u"{save_id:0}");
  EXPECT_EQ(again.GetInt(u"save_file_last_id", -5), 0);
  WriteBytes(dir.path / "save/primary_save.txt", "{broken");
  WorkingFolderStorage broken(dir.path);
  LogLines log;
  broken.Load();
  // This store has no backup to turn to: the damaged file is kept aside and the store starts
  // empty.
  EXPECT_EQ(broken.dataDictionary().size(), 0u);
  EXPECT_EQ(ReadBytes(dir.path / "save/primary_save.unreadable.txt"), "{broken");
}

TEST_F(DesktopFileStorageTest, TheMigrationMergesAnOlderFolderIntoTheStoresFolder) {
  const fs::path oldFolder = dir.path / "old";
  const fs::path cloudFolder = dir.path / "account";
  // The unique id joins the tag and the number, as in "O1", so a slot's origin can still be told
  // after it has been renumbered. Last id 1 is written for both folders, even for the one that
  // holds just slot 0.
  const auto store = [](std::initializer_list<int> ids, std::u16string_view tag) {
    StorageDictionary data;
    for (int id : ids) {
      SaveFiles::SaveFileMeta meta;
      meta.saveId = ToText(id);
      meta.uniqueId = std::u16string(tag) + ToText(id);
      data.Set(u"save_file_" + ToText(id), meta.ToString());
    }
    data.Set(u"save_file_last_id", 1);
    return engine::Utf16ToUtf8(data.ToJson(false, false));
  };
  WriteBytes(oldFolder / "primary_save.txt", store({0, 1}, u"O"));
  WriteBytes(oldFolder / "Runeweave/save_0.txt", "script storage");
  WriteBytes(cloudFolder / "primary_save.txt", store({0}, u"C"));
  // With the same folder on both sides there is nothing to move.
  EXPECT_FALSE(SaveFolderMigration(oldFolder, oldFolder).IsMigrationRequired());
  SaveFolderMigration migration(oldFolder, cloudFolder);
  ASSERT_TRUE(migration.IsMigrationRequired());
  migration.Perform();
  EXPECT_FALSE(fs::exists(oldFolder));
  EXPECT_EQ(ReadBytes(cloudFolder / "Runeweave/save_0.txt"), "script storage");
  DesktopFileStorage merged(cloudFolder);
  merged.Load();
  // The account folder keeps its slot 0, and the older folder's 0 and 1 become 1 and 2, so the
  // last id is 2. O0 takes 1 although that folder recorded 1 as its last id, so the new numbers
  // follow from the slots that exist.
  EXPECT_EQ(merged.GetInt(u"save_file_last_id", 0), 2);
  EXPECT_EQ(SlimJson::Parse(merged.GetString(u"save_file_0", u""), u"uId", u""), u"C0");
  EXPECT_EQ(SlimJson::Parse(merged.GetString(u"save_file_1", u""), u"uId", u""), u"O0");  // raised from 0
  EXPECT_EQ(SlimJson::Parse(merged.GetString(u"save_file_2", u""), u"uId", u""), u"O1");  // raised from 1
  // Both folders were copied aside first.
  int copies = 0;
  // Neither "old" nor "account" has an underscore, so counting the names with one finds the copies
  // alone.
  for (const fs::directory_entry& e : fs::directory_iterator(dir.path))
    copies += e.path().filename().string().find('_') != std::string::npos;
  EXPECT_EQ(copies, 2);
}

}  // namespace
}  // namespace glyphrun
