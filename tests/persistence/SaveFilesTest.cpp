// The slot registry and the save facade on a desktop store: reading the slots, the device id,
// slot ids handed out and again after deletions, saves that replace the active slot (written
// before the old one goes), the save gate, record texts, the progress data's form, loading
// with its version checks and failures, moving and sorting slots.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Clock.h"
#include "engine/GameObject.h"
#include "engine/PreferenceStore.h"
#include "engine/World.h"
#include "foundation/CrashReportController.h"
#include "foundation/HeroSettings.h"
#include "foundation/SaveLoading.h"
#include "foundation/SlimJson.h"
#include "foundation/core/Format.h"
#include "foundation/core/StringCipher.h"
#include "foundation/Features.h"
#include "game/GameConfig.h"
#include "game/quests/ProgressFlags.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "persistence/SaveTestSupport.h"
#include "support/GameStatics.h"
#include "support/Preferences.h"

namespace glyphrun {
namespace {

using savetest::LogLines;
using savetest::TempFolder;
using Slot = SaveFiles::SlotPtr;

// The registry, the save facade and the device id are static and outlive a test, so they are reset
// both before and after each one. Storage is set after the reset and points at the test's own
// folder.
class SaveFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGameStatics();
    // With a fake clock, a time taken while reading a record can be compared exactly with the
    // clock's own time.
    clock = &engine::Clock::UseFake();
    files().storage = std::make_unique<DesktopFileStorage>(dir.path);
  }
  void TearDown() override { ResetGameStatics(); }

  static SaveFiles& files() { return SaveFiles::singleton(); }
  static AStorage& store() { return *SaveFiles::singleton().storage; }
  // A stored record with that id and unique id, saved at that hour of 2020-01-01.
  static void Store(int id, std::u16string_view uniqueId, int hour = 0, bool debug = false) {
    // Writes the record text straight to the store and registers nothing. The slot shows up only
    // after the caller has set the last id and called Init, which lets a test lay out gaps, damage
    // or a wrong last id first.
    SaveFiles::SaveFileMeta meta;
    meta.saveId = ToText(id);
    meta.uniqueId = std::u16string(uniqueId);
    meta.displayName = u"Primary Game";
    meta.isDebug = debug;
    meta.timestamp = engine::DateTime::FromParts(2020, 1, 1, hour, 0, 0);
    store().SetString(SaveFiles::KeyFor(meta.saveId), meta.ToString());
  }
  static std::vector<std::u16string> RegisteredIds() {
    std::vector<std::u16string> ids;
    for (const Slot& s : files().GetDirectory()) ids.push_back(s->saveId);
    return ids;
  }

  ScopedPreferences preferences;
  TempFolder dir;
  // Set in SetUp to the clock that UseFake returns; the fixture only borrows it.
  engine::FakeClock* clock = nullptr;
};

TEST_F(SaveFilesTest, AnEmptyStoreGivesNoSlotsAndANewDeviceId) {
  files().Init();
  EXPECT_TRUE(files().GetDirectory().empty());
  EXPECT_TRUE(files().GetSorted().empty());
  const std::u16string id = SaveFiles::deviceId;
  ASSERT_EQ(id.size(), 6u);
  // Six characters, each a digit or a capital letter; the same code must also have been put into
  // the preferences.
  for (char16_t c : id) EXPECT_TRUE((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'));
  EXPECT_EQ(engine::PreferenceStore::Instance().GetString("_deviceId"), id);
  // With no slot to choose, the selection is a fresh record that reports itself as new, not null.
  GameSave::SelectTopSaveFile();
  ASSERT_NE(GameSave::selectedSaveFile, nullptr);
  EXPECT_TRUE(GameSave::selectedSaveFile->IsNew());
}

TEST_F(SaveFilesTest, TheDeviceIdComesFromThePreferencesThenTheFirstCreatorThenANewCode) {
  struct Case {
    const char* stored;   // in the preference store, or null
    const char* creator;  // on the first slot, or null
    std::u16string expected;
  };
  // The sources are tried in order. With both present the preference wins, with only a creator
  // that one is taken, and with neither a code is made up. An empty expected text stands for that
  // last case, where only the length can be checked.
  const Case cases[] = {
      {"PREF01", "SLOT01", u"PREF01"}, {nullptr, "SLOT01", u"SLOT01"}, {nullptr, nullptr, u""}};
  for (const Case& c : cases) {
    // The statics are emptied for each case, and so is the preference key, because the code stored
    // by the first case would otherwise decide the second.
    GameSave::ResetForTests();
    files().storage = std::make_unique<DesktopFileStorage>(dir.path);
    engine::PreferenceStore::Instance().DeleteKey("_deviceId");
    if (c.stored) engine::PreferenceStore::Instance().SetString("_deviceId", engine::Utf8ToUtf16(c.stored));
    Store(0, u"A");  // no creator: passed over
    SaveFiles::SaveFileMeta meta;
    meta.saveId = u"1";
    if (c.creator) meta.createdId = engine::Utf8ToUtf16(c.creator);
    store().SetString(u"save_file_1", meta.ToString());
    // A last id of 1 makes Init read both records, so the search for a creator has to go past slot
    // 0 to reach slot 1.
    store().SetInt(u"save_file_last_id", 1);
    files().Init();
    if (!c.expected.empty()) {
      EXPECT_EQ(SaveFiles::deviceId, c.expected);
    } else {
      EXPECT_EQ(SaveFiles::deviceId.size(), 6u);
    }
    // Only a new code is stored.
    EXPECT_EQ(engine::PreferenceStore::Instance().HasKey("_deviceId"),
              c.stored != nullptr || c.creator == nullptr);
  }
}

TEST_F(SaveFilesTest, DeletingTheHighestSlotHandsItsNumberOutAgain) {
  struct Case {
    std::vector<int> ids;
    int lastId;
    std::vector<int> deletions;
    int expectedLast;
  };
  // After a deletion the last id falls to the highest slot still there, not simply by one. From 0
  // and 3, deleting 3 passes the gaps at 2 and 1 and gives 0; deleting 0 as well gives -1, so
  // numbering starts at 0 again.
  const Case cases[] = {
      {{0, 3}, 3, {3}, 0},      // the next slot gets 1
      {{0, 3}, 3, {3, 0}, -1},  // then none is left
      {{0, 1}, 1, {0}, 1},      // a gap lower down stays: the next slot gets 2
      {{}, -1, {5}, -1},        // an unknown id changes nothing
  };
  for (const Case& c : cases) {
    GameSave::ResetForTests();
    files().storage = std::make_unique<DesktopFileStorage>(dir.path);
    for (int id : c.ids) Store(id, u"U" + ToText(id));
    store().SetInt(u"save_file_last_id", c.lastId);
    files().Init();
    EXPECT_EQ(files().GetDirectory().size(), c.ids.size());
    for (int id : c.deletions) files().Delete(ToText(id));
    EXPECT_EQ(files().GetLastSaveId(), c.expectedLast);
    // A new id is the last id plus one, so a gap below the last id is not filled.
    EXPECT_EQ(files().GetNewSaveId(), c.expectedLast + 1);
  }
}

TEST_F(SaveFilesTest, ADamagedLastIdIsWalkedThroughTheStoresKeys) {
  Store(0, u"A");
  Store(5, u"B");
  // The largest int as last id. Trying each number up to it would take over two billion lookups,
  // so the slots have to be found from the keys that are there, still in the order of their ids.
  store().SetInt(u"save_file_last_id", 2147483647);
  files().Init();
  EXPECT_EQ(RegisteredIds(), (std::vector<std::u16string>{u"0", u"5"}));
}

TEST_F(SaveFilesTest, EverySaveReplacesTheActiveSlotAndKeepsItsIdentity) {
  struct Case {
    std::vector<int> ids;
    int active;
    int saves;
    std::vector<std::u16string> expected;
  };
  // The numbers come out as if the active slot had been deleted first. With 0, 1 and 2 and slot 2
  // active, the last id would fall to 1 and the save gets 2 again, however often it is repeated.
  // With 0 and 2 it would fall to 0, so the save gets 1. With slot 0 active the last id stays 2
  // and the save gets 3.
  const Case cases[] = {{{0, 1, 2}, 2, 2, {u"0", u"1", u"2"}},
                        {{0, 2}, 2, 1, {u"0", u"1"}},
                        {{0, 1, 2}, 0, 1, {u"1", u"2", u"3"}}};
  for (const Case& c : cases) {
    GameSave::ResetForTests();
    files().storage = std::make_unique<DesktopFileStorage>(dir.path);
    // The cases share one folder. Slot 1 left over from the first case would otherwise be read in
    // the second, which relies on a gap there.
    store().Clear();
    for (int id : c.ids) Store(id, u"U" + ToText(id));
    store().SetInt(u"save_file_last_id", c.ids.back());
    files().Init();
    GameSave::activeSaveFile = files().GetSaveFileWithId(ToText(c.active));
    for (int i = 0; i < c.saves; ++i) {
      const Slot saved = GameSave::Save();
      ASSERT_NE(saved, nullptr);
      // The slot number may change with a save, but the unique id and the display name carry over,
      // so these identify the game across saves.
      EXPECT_EQ(saved->uniqueId, u"U" + ToText(c.active));
      EXPECT_EQ(saved->displayName, u"Primary Game");
      EXPECT_EQ(GameSave::activeSaveFile, saved);
      EXPECT_EQ(GameSave::selectedSaveFile, saved);
    }
    EXPECT_EQ(RegisteredIds().size(), c.expected.size());
    std::vector<std::u16string> stored;
    // Walks the store's keys themselves, since a replaced slot could be gone from the registry and
    // still be stored.
    for (int id = 0; id <= files().GetLastSaveId(); ++id)
      if (store().HasKey(u"save_file_" + ToText(id))) stored.push_back(ToText(id));
    EXPECT_EQ(stored, c.expected);
  }
}

TEST_F(SaveFilesTest, ADebugSlotIsNeverSavedOver) {
  Store(0, u"DBG", 0, true);
  store().SetInt(u"save_file_last_id", 0);
  files().Init();
  GameSave::activeSaveFile = files().GetSaveFileWithId(u"0");
  const Slot saved = GameSave::Save();
  ASSERT_NE(saved, nullptr);
  // The save gets the next number and a unique id of its own, while the debug record stays under
  // its key. The sorted list then holds the new slot alone because it leaves debug slots out.
  EXPECT_EQ(saved->saveId, u"1");
  EXPECT_NE(saved->uniqueId, u"DBG");
  EXPECT_TRUE(store().HasKey(u"save_file_0"));
  EXPECT_TRUE(files().GetSorted().size() == 1 && files().GetSorted()[0] == saved);
}

// An item whose record raises, so the inventory's section does.
class BrokenItem : public Item {
 public:
  // Raises in the middle of writing the inventory, when records around the item have been opened
  // but not closed.
  void SerializeMore() const override { throw std::runtime_error("broken item"); }
};

TEST_F(SaveFilesTest, AnOwnerThatRaisesWhileSavingLosesNoSlot) {
  Store(0, u"KEEP");
  store().SetInt(u"save_file_last_id", 0);
  files().Init();
  GameSave::activeSaveFile = files().GetSaveFileWithId(u"0");
  Inventory* inventory = engine::World::Get().CreateGameObject("Inventory")->AddComponent<Inventory>();
  BrokenItem* broken = engine::World::Get().CreateGameObject("Broken")->AddComponent<BrokenItem>();
  inventory->items.emplace_back(broken);
  // The exception must reach the caller, and by then the old slot must still be stored, registered
  // and counted by the last id. This holds only if the old slot is removed after the new one has
  // been written in full.
  EXPECT_THROW((void)GameSave::Save(), std::runtime_error);
  // The records the owner left open were closed: nothing is open now.
  EXPECT_THROW((void)SlimJson::EndSerialization(), std::logic_error);
  EXPECT_EQ(SlimJson::GetLineBreakAndIdentation(), u"\n");
  EXPECT_TRUE(store().HasKey(u"save_file_0"));
  EXPECT_TRUE(files().HasSaveFileWithId(u"0"));
  EXPECT_EQ(files().GetLastSaveId(), 0);
}

TEST_F(SaveFilesTest, TheFirstEditionSavesOnlyOnceTheStoneIsShown) {
  GameConfig* config = engine::World::Get().CreateGameObject("Config")->AddComponent<GameConfig>();
  // The checks below rest on this being the edition with the gate, so the test stops here if it is
  // not.
  ASSERT_TRUE(config->IsVLRPG());
  files().Init();
  LogLines log;
  EXPECT_EQ(GameSave::Save(), nullptr);
  EXPECT_TRUE(log.Any("Will not save progress. Too soon."));
  // Copying goes through the same gate as saving and gives an empty text when it is refused.
  EXPECT_EQ(GameSave::CopyProgressData(), u"");
  EXPECT_FALSE(store().HasKey(u"save_file_0"));
  // This flag opens the gate. The copy after it really saves, which is why the text equals the
  // progress data of the slot that is now active.
  ProgressFlags::SetFlag(u"show_stone", true);
  const std::u16string copied = GameSave::CopyProgressData();
  EXPECT_FALSE(copied.empty());
  EXPECT_EQ(copied, GameSave::activeSaveFile->progressData);
  // Booth mode closes the gate again even though the flag is still set.
  config->setExpoBoothMode(true);
  EXPECT_EQ(GameSave::Save(), nullptr);
  // Two calls to Save and two to CopyProgressData make four, so refused attempts are counted as
  // well.
  EXPECT_EQ(GameSave::saveCount, 4);
}

TEST_F(SaveFilesTest, RecordTextsHaveTheTablesKeysAndDefaults) {
  SaveFiles::SaveFileMeta fresh;
  EXPECT_EQ(fresh.gearPoints, 20000);
  EXPECT_TRUE(fresh.IsNew());
  SaveFiles::SaveFileMeta read;
  // A key missing from a record does not keep the value of a fresh one: gear points start at 20000
  // in a new record but read as 0 when the text lacks them.
  read.FromString(u"{save_id:4}");
  EXPECT_EQ(read.gearPoints, 0);
  EXPECT_EQ(read.playerName, u"simple one");
  EXPECT_EQ(read.timestamp.Ticks(), clock->LocalNow().Ticks());  // the time of reading
  SaveFiles::SaveFileMeta meta;
  meta.saveId = u"3";
  // The name contains the characters that give the format its structure. They are dropped on
  // writing, so the name cannot break the record, and "Ann: {the} [bold]" is stored as "Ann the
  // bold". Item data is itself a record and must keep its braces and colons.
  meta.playerName = u"Ann: {the} [bold]";
  meta.leftItemData = u"{id:sword,lv:3}";
  const std::u16string text = meta.ToString();
  // An empty text is written as a pair of quotes, but the creator is left out altogether when
  // empty. Once set, it stands between the unique id and the timestamp.
  EXPECT_EQ(text.rfind(u"{save_id:3,\nuId:\"\",\ntimestamp:", 0), 0u);
  EXPECT_EQ(text.find(u"cId"), std::u16string::npos);
  EXPECT_NE(text.find(u"\nplayer_name:Ann the bold,"), std::u16string::npos);
  EXPECT_NE(text.find(u"\nleft_item_data:{id:sword,lv:3},"), std::u16string::npos);
  EXPECT_TRUE(text.ends_with(u"\nprogress_data:\"\",\nencrypted:False}"));
  meta.createdId = u"DEV001";
  EXPECT_NE(meta.ToString().find(u"\ncId:DEV001,\ntimestamp:"), std::u16string::npos);
}

TEST_F(SaveFilesTest, TheProgressDataIsCompactAndBeginsWithVersionAndSeed) {
  HeroSettings::name = u"Bea";
  const std::u16string plain = SaveFiles::SerializeProgressData();
  // Finding the text at position 0 with rfind is a test for how the data begins.
  EXPECT_EQ(plain.rfind(u"{version:4.33.0,rng:", 0), 0u);
  EXPECT_EQ(plain.find(u'\n'), std::u16string::npos);
  const std::u16string_view keys[] = {
      u"hero_settings", u"progress_flags",   u"quest_data",   u"inventory_data",
      u"cosmetics",     u"treasure_factory", u"foe_book",     u"ui_state",
      u"shop_states",   u"crypt_intro",      u"xp",           u"ouroboros",
      u"utility_belt",  u"craft_book",       u"achievements", u"mutator",
      u"events",        u"custom_quests",    u"weekly_quest", u"goals",
      u"leaderboards",  u"zida_rader"};
  size_t last = 0;
  for (std::u16string_view key : keys) {
    // The comma before and the colon after make sure that a whole key is found and not the end of
    // a longer one. Each position must be greater than the one before, so the order of the
    // sections is checked along with their presence.
    const size_t at = plain.find(u"," + std::u16string(key) + u":");
    ASSERT_NE(at, std::u16string::npos) << engine::Utf16ToUtf8(key);
    EXPECT_GT(at, last) << engine::Utf16ToUtf8(key);
    last = at;
  }
  EXPECT_EQ(plain.find(u"talents"), std::u16string::npos);  // no talent controller
  // Progress data has no line breaks while record texts do, so the switch must be on again once
  // the progress data is done.
  EXPECT_TRUE(SlimJson::identationEnabled);
}

TEST_F(SaveFilesTest, LoadingChecksTheVersionAndReseedsTheSharedGenerator) {
  struct Case {
    std::u16string data;
    const char* message;
    bool isError;
  };
  // A newer version is reported as an error, yet the data is still loaded. Data without a version
  // counts as 0.0.0 and is upgraded, and the current version loads without an error.
  const Case cases[] = {
      {u"{version:99.0.0,rng:5}",
       "Loading save file with version 99.0.0, which is greater than current version 4.33.0", true},
      {u"{rng:5}", "Upgrading save file from version 0.0.0 to version 4.33.0", false},
      {u"{version:4.33.0,rng:5}", nullptr, false},
  };
  for (const Case& c : cases) {
    auto record = std::make_shared<SaveFiles::SaveFileMeta>();
    record->progressData = c.data;  // not enciphered: read as it is
    LogLines log;
    files().LoadSaveFile(record);
    EXPECT_FALSE(SaveLoading::isLoading);
    if (c.message) {
      EXPECT_TRUE(LogLines::Has(c.isError ? log.errors : log.infos, c.message)) << c.message;
    } else {
      EXPECT_TRUE(log.errors.empty());
    }
    // A separate generator seeded with the 5 from the data must give the same next number as the
    // shared one. The comparison is made in each case, so the load before it has to have reseeded
    // the shared generator again.
    engine::SubtractiveRandom expected(5);
    EXPECT_EQ(Utils::random().Next(), expected.Next());
  }
  EXPECT_EQ(Features::PREV_VERSION, Version(4, 33, 0));
}

TEST_F(SaveFilesTest, AFailedLoadLeavesTheLoadingMarkSoNothingIsSavedOverIt) {
  CrashReportController* reports =
      engine::World::Get().CreateGameObject("Crash")->AddComponent<CrashReportController>();
  auto record = std::make_shared<SaveFiles::SaveFileMeta>();
  record->encrypted = true;
  record->progressData = u"not a cipher text";
  // The record says it is enciphered, so the load fails while deciphering. The mark stays set on
  // purpose of the rule in this test's name, and the crash report has the raw text by then.
  EXPECT_THROW(files().LoadSaveFile(record), CipherError);
  EXPECT_TRUE(SaveLoading::isLoading);
  EXPECT_EQ(reports->saveData, u"not a cipher text");
  // An id that no slot has is an ordinary failure: the call returns false and raises nothing.
  EXPECT_FALSE(files().LoadSaveFile(std::u16string_view(u"9")));
}

TEST_F(SaveFilesTest, ASlotThatCannotBeReadIsListedAsDamagedNeverLoadedAndStaysStored) {
  Store(0, u"A", 1);
  // Slot 1 has a time that cannot be read, and slot 2 has a good time but progress data that does
  // not decipher. Each must give one error and still be listed under its id.
  store().SetString(u"save_file_1", u"{save_id:1,timestamp:never,display_name:Primary Game}");
  store().SetString(u"save_file_2", u"{save_id:2,timestamp:01/01/2020 09:00:00,display_name:Primary Game,"
                                    u"progress_data:AAAA,encrypted:true}");
  store().SetInt(u"save_file_last_id", 2);
  LogLines log;
  files().Init();
  EXPECT_EQ(RegisteredIds(), (std::vector<std::u16string>{u"0", u"1", u"2"}));
  EXPECT_EQ(log.errors.size(), 2u);
  EXPECT_TRUE(LogLines::Has(log.errors, "save_file_1"));
  EXPECT_TRUE(LogLines::Has(log.errors, "save_file_2 cannot be read and is left as it is stored: its progress data does not decipher"));
  EXPECT_TRUE(files().HasDamaged());
  const Slot damaged = files().GetSaveFileWithId(u"2");
  EXPECT_TRUE(damaged->damaged);
  // A slot already known as damaged is refused before loading begins, so the loading mark stays
  // clear and saving is not blocked. This differs from a load that fails halfway.
  EXPECT_THROW(files().LoadSaveFile(damaged), CipherError);
  EXPECT_FALSE(SaveLoading::isLoading);
  // The newest slot that reads is the one Play continues; the damaged ones are still listed.
  GameSave::SelectTopSaveFile();
  // Slot 2 carries a later time, 09:00 against 01:00, and is passed over all the same because it
  // is damaged.
  EXPECT_EQ(GameSave::selectedSaveFile->saveId, u"0");
  EXPECT_EQ(files().GetSorted().size(), 3u);
  EXPECT_TRUE(store().HasKey(u"save_file_1"));
  // Reading again without emptying the registry refuses every slot once more.
  files().Init();
  EXPECT_TRUE(
      LogLines::Has(log.errors, "Cannot add save file with id 0 because another save file with that id"));
  EXPECT_EQ(files().GetDirectory().size(), 3u);
  // A new game over them takes them out of the store; the readable slot stays.
  files().DiscardDamaged();
  EXPECT_EQ(RegisteredIds(), std::vector<std::u16string>{u"0"});
  EXPECT_FALSE(store().HasKey(u"save_file_1"));
  // The last id falls back to the one slot that remains. The default of -5 would show if the key
  // itself had been removed.
  EXPECT_EQ(store().GetInt(u"save_file_last_id", -5), 0);
}

TEST_F(SaveFilesTest, OnlyDamagedSlotsSelectTheNewestOfThemSoThatPlayAsks) {
  store().SetString(u"save_file_0", u"{save_id:0,timestamp:never}");
  store().SetInt(u"save_file_last_id", 0);
  files().Init();
  // With no readable slot the damaged one is selected instead of a new record, so the caller can
  // tell damaged slots from an empty store by looking at the flag.
  GameSave::SelectTopSaveFile();
  ASSERT_NE(GameSave::selectedSaveFile, nullptr);
  EXPECT_TRUE(GameSave::selectedSaveFile->damaged);
  EXPECT_EQ(GameSave::selectedSaveFile->saveId, u"0");
}

// One changed character anywhere that matters in a slot makes it a slot that does not read.
TEST_F(SaveFilesTest, OneChangedCharacterInARecordOrItsProgressIsAFault) {
  SaveFiles::SaveFileMeta meta;
  meta.saveId = u"0";
  meta.uniqueId = u"AAAAAA";
  meta.displayName = u"Primary Game";
  meta.version = u"4.33.0";
  meta.timestamp = engine::DateTime::FromParts(2026, 12, 1, 10, 0, 0);
  meta.encrypted = true;
  // Long enough that a block in the middle is neither the first nor the last; fixed salt and
  // vector, so each change below gives the same noise every run.
  StringCipher::Entropy salt{}, vector{};
  for (size_t i = 0; i < salt.size(); ++i) {
    salt[i] = static_cast<uint8_t>(i * 7 + 1);
    vector[i] = static_cast<uint8_t>(i * 13 + 5);
  }
  meta.progressData = StringCipher::EncryptWith(
      u"{version:4.33.0,rng:3,hero_settings:{playerName:Zed,isNameSet:True},progress_flags:{show_stone:True,"
      u"show_locations:True,show_items:True,show_workstation:True},quest_data:{has_completed:[rocky_plateau]}}",
      SaveFiles::Passphrase(), salt, vector);
  const std::u16string good = meta.ToString();
  // The unchanged record has to pass first; without that, the faults below could come from the
  // record itself and not from the change made to it.
  EXPECT_EQ(SaveFiles::SlotFault(u"save_file_0", good), std::nullopt);
  // The 14 skips the length of "progress_data:", so the position is that of the first cipher
  // character.
  const size_t progress = good.find(u"progress_data:") + 14;
  const size_t cipherLength = meta.progressData.size();
  const auto changed = [&](size_t at, char16_t to) {
    std::u16string text = good;
    // Where the wanted character is already there, B is put in its place, so the text always
    // differs from the good one. That works as long as no caller asks for B.
    text[at] = text[at] == to ? u'B' : to;
    return text;
  };
  struct Case {
    const char* name;
    std::u16string key, record;
  };
  // Each case changes one thing. The first digit of the time becomes 9, which makes a number above
  // 90 that is neither a month nor a day. The key display_name turns into display_nXme, and the id
  // 0 turns into 7, which no longer agrees with the slot key. The case after that has a good
  // record under the wrong key.
  const Case cases[] = {
      {"the salt", u"save_file_0", changed(progress + 3, u'A')},
      {"a middle block", u"save_file_0", changed(progress + cipherLength / 2, u'A')},
      {"the last block", u"save_file_0", changed(progress + cipherLength - 6, u'A')},
      {"a character that is no Base64", u"save_file_0", changed(progress + cipherLength / 2, u'*')},
      {"the timestamp", u"save_file_0", changed(good.find_first_of(u"0123456789", good.find(u"timestamp:")), u'9')},
      {"a record key", u"save_file_0", changed(good.find(u"display_name") + 9, u'X')},
      {"the record's id", u"save_file_0", changed(good.find(u"save_id:") + 8, u'7')},
      {"the slot key", u"save_file_3", good},
      {"a cut record", u"save_file_0", good.substr(0, good.size() / 2)},
      {"plain progress with an unknown key", u"save_file_0",
       u"{save_id:0,display_name:Primary Game,progress_data:{versiom:4.33.0},encrypted:false}"},
  };
  for (const Case& c : cases) {
    const std::optional<std::u16string> fault = SaveFiles::SlotFault(c.key, c.record);
    ASSERT_TRUE(fault.has_value()) << c.name;
    // The message for a fault must not repeat the progress data, so its first 20 characters are
    // looked for.
    EXPECT_EQ(fault->find(meta.progressData.substr(0, 20)), std::u16string::npos) << c.name;
  }
  StorageDictionary store;
  store.Set(u"save_file_0", good);
  store.Set(u"save_file_last_id", 0);
  EXPECT_EQ(SaveFiles::StoreFault(store), std::nullopt);
  // The slots are sound but the last id now names slot 1, which is not there. It goes back to 0
  // before the misspelt key is added, so that key is the only thing wrong in the final check.
  store.Set(u"save_file_last_id", 1);
  EXPECT_EQ(SaveFiles::StoreFault(store), u"the save slot save_file_1 that its last save id names is missing");
  store.Set(u"save_file_last_id", 0);
  store.Set(u"save_file_lasX_id", 0);
  EXPECT_NE(SaveFiles::StoreFault(store), std::nullopt);
}

TEST_F(SaveFilesTest, SortingIsNewestFirstAndStableMovingSwapsIds) {
  // Slots A and C share the hour 5, so a stable sort keeps A before C, after B at 9. D has the
  // latest hour but is a debug slot and does not appear in the sorted list.
  Store(0, u"A", 5);
  Store(1, u"B", 9);
  Store(2, u"C", 5);
  Store(3, u"D", 12, true);
  store().SetInt(u"save_file_last_id", 3);
  files().Init();
  std::vector<std::u16string> order;
  for (const Slot& s : files().GetSorted()) order.push_back(s->uniqueId);
  EXPECT_EQ(order, (std::vector<std::u16string>{u"B", u"A", u"C"}));
  const Slot first = files().GetDirectory()[0];
  files().MoveUp(first);                        // already first
  files().MoveDown(files().GetDirectory()[3]);  // already last
  EXPECT_EQ(RegisteredIds(), (std::vector<std::u16string>{u"0", u"1", u"2", u"3"}));
  // The two neighbours swap ids and places: A becomes slot 1 and B slot 0. The slot object stays
  // the same, so a pointer held from before remains valid and shows the new id.
  files().MoveDown(first);
  EXPECT_EQ(first->saveId, u"1");
  EXPECT_EQ(files().GetDirectory()[1], first);
  // Reads the store's own text, since both records have to be rewritten under their new keys for
  // the swap to last beyond the registry.
  EXPECT_EQ(SlimJson::Parse(store().GetString(u"save_file_1", u""), u"uId", u""), u"A");
  EXPECT_EQ(SlimJson::Parse(store().GetString(u"save_file_0", u""), u"uId", u""), u"B");
  EXPECT_EQ(files().GetSaveFileWithId(u"0")->uniqueId, u"B");
}

}  // namespace
}  // namespace glyphrun
