// Preferences on SQLite: round trips, kinds, persistence and a corrupt file.
#include <gtest/gtest.h>

#include <fstream>

#include "EngineTestSupport.h"
#include "engine/Clock.h"
#include "engine/DataFolder.h"
#include "engine/PreferenceStore.h"

namespace {

using engine::PreferenceStore;

// Opens preference stores in a temporary folder and checks what survives a reopen, a change of
// kind, a damaged file and a missing folder. Values keep the kind they were written with, and
// reading them as another kind yields the caller's default. The failure tests expect Open to
// return a working store in any case, with the trouble visible in the log. The final test goes
// through the shared instance, which takes its place on disk from DataFolder.
class EnginePreferenceStoreTest : public enginetest::EngineTest {
 protected:
  // Each test gets a new fixture and so a new folder. Stores local to a test body are closed
  // before the folder is removed.
  enginetest::TempDir dir;
};

TEST_F(EnginePreferenceStoreTest, ValuesRoundTripAndSurviveReopening) {
  {
    // This store is destroyed at the end of the block, so the second one has to read everything
    // from disk.
    auto store = PreferenceStore::Open(dir.path());
    store->SetInt("settings_music_volume", 7);
    store->SetFloat("ratio", 0.1f);
    store->SetString("settings_player_name", u"Zoë 🙂");
    store->SetString("empty", u"");
    // Keys are bound, never spliced into SQL.
    store->SetInt("x'); DROP TABLE prefs; --", 3);
  }
  auto store = PreferenceStore::Open(dir.path());
  EXPECT_EQ(store->GetInt("settings_music_volume", -1), 7);
  // Compared exactly: the float must come back without any rounding.
  EXPECT_EQ(store->GetFloat("ratio", -1), 0.1f);
  EXPECT_EQ(store->GetString("settings_player_name", u"?"), u"Zoë 🙂");
  EXPECT_TRUE(store->HasKey("empty"));
  // An empty string is a stored value, not an absent one, so the default "?" must not appear.
  EXPECT_EQ(store->GetString("empty", u"?"), u"");
  EXPECT_EQ(store->GetInt("x'); DROP TABLE prefs; --"), 3);
  EXPECT_EQ(store->file(), dir.path() / "preferences.db");
}

TEST_F(EnginePreferenceStoreTest, AnotherKindReadsAsTheDefault) {
  auto store = PreferenceStore::Open(dir.path());
  store->SetInt("n", 5);
  store->SetString("s", u"5");
  EXPECT_EQ(store->GetString("n", u"default"), u"default");
  // The stored integer 5 is not converted to 5.0; the kinds differ, so the default comes back.
  EXPECT_EQ(store->GetFloat("n", 2.5f), 2.5f);
  EXPECT_EQ(store->GetInt("s", -1), -1);
  EXPECT_EQ(store->GetInt("absent", 9), 9);
  store->SetFloat("n", 1.5f);  // a key may change kind
  EXPECT_EQ(store->GetInt("n", -1), -1);
  EXPECT_EQ(store->GetFloat("n"), 1.5f);
}

TEST_F(EnginePreferenceStoreTest, DeleteKeyAndDeleteAll) {
  auto store = PreferenceStore::Open(dir.path());
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->DeleteKey("a");
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_TRUE(store->HasKey("b"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("b"));
  store->Save();
}

TEST_F(EnginePreferenceStoreTest, CorruptFileIsKeptAsideAndAFreshOneStarted) {
  // The name of the set-aside file contains the local time, so the clock is fixed: 2024-05-06
  // 07:08:09 becomes 20240506-070809.
  engine::Clock::UseFake().SetLocalNow(engine::DateTime::FromParts(2024, 5, 6, 7, 8, 9));
  // These 8192 bytes lack the header of an SQLite database, so the file cannot be opened as one.
  std::ofstream(dir.path() / "preferences.db", std::ios::binary) << std::string(8192, 'x');
  enginetest::LogCapture log;
  auto store = PreferenceStore::Open(dir.path());
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("corrupt"));
  const auto aside = dir.path() / "preferences.db.corrupt-20240506-070809";
  ASSERT_TRUE(std::filesystem::exists(aside));
  // The same size as written shows that the damaged file was kept whole.
  EXPECT_EQ(std::filesystem::file_size(aside), 8192u);
  store->SetInt("after", 1);
  EXPECT_EQ(store->GetInt("after"), 1);
  EXPECT_EQ(store->file(), dir.path() / "preferences.db");
}

TEST_F(EnginePreferenceStoreTest, UnusableFolderFallsBackToMemory) {
  enginetest::LogCapture log;
  auto store = PreferenceStore::Open(dir.path() / "missing" / "deeper");
  // An empty file path marks a store that lives in memory. It still takes and returns values.
  EXPECT_TRUE(store->file().empty());
  store->SetInt("k", 4);
  EXPECT_EQ(store->GetInt("k"), 4);
  EXPECT_GE(log.Errors(), 1);
}

TEST_F(EnginePreferenceStoreTest, InstanceOpensInTheDataFolder) {
  // Must come before the first Instance call, which opens the file. The "data" folder itself is
  // not created here.
  engine::DataFolder::Set(dir.path() / "data");
  PreferenceStore::Instance().SetInt("k", 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "preferences.db"));
  // Drops the open store, so the value read next has to come from the file.
  PreferenceStore::ResetInstance();
  EXPECT_EQ(PreferenceStore::Instance().GetInt("k"), 1);
}

}  // namespace
