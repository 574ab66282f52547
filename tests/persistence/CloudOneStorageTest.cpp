// The cloud back end on a scripted service: sign-in and load outcomes, the local mirror's read
// and write rule, saving with and without the cloud, and the merge of local slots (which leave
// the device only once the cloud has the merged store). Also the preference-store back end.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/PreferenceStore.h"
#include "foundation/SlimJson.h"
#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/PlayerPrefsStorage.h"
#include "persistence/SaveTestSupport.h"
#include "persistence/StorageDictionary.h"
#include "support/Preferences.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

using savetest::LastMessage;
using savetest::LogLines;
using savetest::ScriptedCloudService;
using State = AStorage::State;

// The message texts as the text lookup gives them (the sheets are the app's to load).
std::string Text(std::u16string_view tid) {
  return engine::Utf16ToUtf8(Te::xt(tid));
}

// The record opens with "{save_id:" because the merge numbers such records differently from one
// that lacks this opening. The time is written month first, so 05/02/2024 is the second of May.
std::u16string Slot(std::u16string_view id, std::u16string_view uniqueId, std::u16string_view time) {
  return u"{save_id:" + std::u16string(id) + u",\nuId:" + std::u16string(uniqueId) + u",\ntimestamp:" +
         std::u16string(time) + u",\ndisplay_name:Primary Game}";
}

// The text is made by StorageDictionary and not joined by hand, so slots are stored as strings and
// the last id as a number, in the store's own format. lastId is not worked out from the slots; the
// caller must pass one that fits them.
std::u16string CloudText(std::initializer_list<std::pair<std::u16string, std::u16string>> slots, int lastId) {
  StorageDictionary store;
  for (const auto& [key, text] : slots) store.Set(key, text);
  store.Set(u"save_file_last_id", lastId);
  return store.ToJson(true, true);
}

// The tests keep a share in the service that the storage works on, so they script its answers
// before Make() and read its counters and text afterwards. The second number of an answer is the
// count of Frame() calls until it arrives: {true, 2} confirms on the second frame, and with 0 the
// answer is there before the call returns.
class CloudOneStorageTest : public ::testing::Test {
 protected:
  // Messages are kept outside the fixture; without the clearing, LastMessage could return one from
  // an earlier test.
  void SetUp() override { GameplayActionMessages::Clear(); }

  std::unique_ptr<CloudOneStorage> Make() { return std::make_unique<CloudOneStorage>(service); }
  engine::PreferenceStore& prefs() { return engine::PreferenceStore::Instance(); }

  ScopedPreferences preferences;
  std::shared_ptr<ScriptedCloudService> service = std::make_shared<ScriptedCloudService>();
};

TEST_F(CloudOneStorageTest, SignInAndLoadOutcomesBecomeStates) {
  // The answer is one frame late, so that the Initializing state can be seen between the
  // construction and the failure.
  service->signIn = {false, 1};
  auto storage = Make();
  EXPECT_EQ(storage->GetState(), State::Initializing);
  service->Frame();
  EXPECT_EQ(storage->GetState(), State::ConnectionError);
  // A failed load keeps the connection error; after a retry it is a loading error.
  service->load = {false, 0};
  storage->RetryLoad();
  EXPECT_EQ(storage->GetState(), State::LoadingError);
  service->signIn = {true, 0};
  service->load = {true, 0};
  storage->RetrySignIn();
  EXPECT_EQ(storage->GetState(), State::Success);
  // One sign-in comes from the construction and one from RetrySignIn. RetryLoad did not sign in
  // again, while RetrySignIn went on to load by itself, as the Success state shows.
  EXPECT_EQ(service->signIns, 2);
}

TEST_F(CloudOneStorageTest, AFirstStartHoldsOnlyTheLastIdAndExportsIt) {
  auto storage = Make();
  ASSERT_EQ(storage->GetState(), State::Success);
  EXPECT_EQ(storage->dataDictionary().size(), 1u);
  // The fallback 0 differs from the stored -1, so the check shows that the key really is in the
  // store.
  EXPECT_EQ(storage->GetInt(u"save_file_last_id", 0), -1);
  EXPECT_EQ(
      storage->ExportAsString(),
      std::u16string(u"{save_file_last_id:-1,STRING_KEYS:[],INT_KEYS:[save_file_last_id],BOOL_KEYS:[]}"));
  EXPECT_EQ(storage->playerPrefsStorage(), nullptr);
}

TEST_F(CloudOneStorageTest, LocalSlotsMoveIntoAnEmptyCloudAndLeaveTheDeviceOnlyOnceItConfirms) {
  prefs().SetString("save_file_0", Slot(u"0", u"A", u"01/01/2024 10:00:00"));
  prefs().SetString("save_file_1", Slot(u"1", u"B", u"01/02/2024 10:00:00"));
  prefs().SetInt("save_file_last_id", 1);
  // The confirmation is held back for two frames, which gives the test time to look at the device
  // between the merge and the cloud's answer.
  service->save = {true, 2};
  auto storage = Make();
  // With no slots in the cloud the local ones are simply taken over, so the state is Success at
  // once and there is no merge for the player to conclude.
  EXPECT_EQ(storage->GetState(), State::Success);
  EXPECT_EQ(service->saves, 1);
  EXPECT_TRUE(storage->IsBusySaving());
  EXPECT_EQ(SlimJson::Parse(storage->GetString(u"save_file_0", u""), u"uId", u""), u"A");
  EXPECT_EQ(SlimJson::Parse(storage->GetString(u"save_file_1", u""), u"uId", u""), u"B");
  EXPECT_EQ(storage->GetInt(u"save_file_last_id", -5), 1);
  // Until the cloud has them, the local slots stay.
  EXPECT_TRUE(prefs().HasKey("save_file_0"));
  EXPECT_TRUE(prefs().HasKey("save_file_last_id"));
  service->Frame();
  service->Frame();
  EXPECT_FALSE(storage->IsBusySaving());
  EXPECT_FALSE(prefs().HasKey("save_file_0"));
  EXPECT_FALSE(prefs().HasKey("save_file_1"));
  EXPECT_FALSE(prefs().HasKey("save_file_last_id"));
  EXPECT_EQ(storage->playerPrefsStorage(), nullptr);
  EXPECT_EQ(LastMessage(), Text(u"tid_ui_storage_saved"));
  EXPECT_NE(service->cloudText.find(u"uId:B"), std::u16string::npos);
}

TEST_F(CloudOneStorageTest, TheNewerCopyOfEachSlotIdentityWinsAndSlotsAreNumberedAnew) {
  // The cloud's slots leave a gap between 0 and 3, so that the new numbering has something to
  // close.
  service->cloudText = CloudText({{u"save_file_0", Slot(u"0", u"A", u"05/01/2024 10:00:00")},
                                  {u"save_file_3", Slot(u"3", u"D", u"05/01/2024 10:00:00")}},
                                 3);
  prefs().SetString("save_file_0", Slot(u"0", u"A", u"05/02/2024 10:00:00"));  // a day later
  prefs().SetString("save_file_1", Slot(u"1", u"C", u"05/02/2024 11:00:00"));
  prefs().SetString("save_file_2", Slot(u"2", u"D", u"05/01/2024 10:00:00"));  // as old as the cloud's
  // A record without an identity cannot be matched with another copy, so it is kept as a slot of
  // its own.
  prefs().SetString("save_file_4", u"{uId:\"\",display_name:Old}");            // no identity, no id key
  prefs().SetInt("save_file_last_id", 4);
  auto storage = Make();
  EXPECT_EQ(storage->GetState(), State::StorageMerge);
  const auto slot = [&](int n) { return storage->GetString(u"save_file_" + ToText(n), u""); };
  // The cloud's identities come first in their order, then the local ones that the cloud lacks. A
  // stays at 0 but takes the newer local text, D moves from 3 to 1, C from local 1 to 2, and the
  // record without an identity from local 4 to 3.
  EXPECT_EQ(SlimJson::Parse(slot(0), u"uId", u""), u"A");
  EXPECT_EQ(SlimJson::Parse(slot(0), u"timestamp", u""), u"05/02/2024 10:00:00");
  EXPECT_EQ(SlimJson::Parse(slot(1), u"uId", u""), u"D");
  EXPECT_EQ(SlimJson::Parse(slot(2), u"uId", u""), u"C");
  EXPECT_EQ(SlimJson::Parse(slot(0), u"save_id", u""), u"0");
  EXPECT_EQ(SlimJson::Parse(slot(2), u"save_id", u""), u"2");
  // The record without "{save_id:" is numbered through its fields.
  EXPECT_EQ(SlimJson::Parse(slot(3), u"save_id", u""), u"3");
  EXPECT_EQ(SlimJson::Parse(slot(3), u"display_name", u""), u"Old");
  // Four slots numbered 0 to 3 make the last id 3, and the old key save_file_4 must not remain
  // beside them.
  EXPECT_EQ(storage->GetInt(u"save_file_last_id", 0), 3);
  EXPECT_FALSE(storage->HasKey(u"save_file_4"));
  // The merge state lasts until this call, even though the merged store can already be read.
  storage->ConcludeMerge();
  EXPECT_EQ(storage->GetState(), State::Success);
}

TEST_F(CloudOneStorageTest, AFailedCloudSaveAfterAMergeKeepsTheLocalSlots) {
  prefs().SetString("save_file_0", Slot(u"0", u"A", u"01/01/2024 10:00:00"));
  prefs().SetInt("save_file_last_id", 0);
  // The identities differ, so neither copy replaces the other although one is older. Both slots
  // are kept as 0 and 1, which is why the merged last id below is 1 while the local one stays 0.
  service->cloudText = CloudText({{u"save_file_0", Slot(u"0", u"Z", u"01/01/2024 09:00:00")}}, 0);
  service->save = {false, 0};
  auto storage = Make();
  EXPECT_EQ(storage->GetState(), State::StorageMerge);
  EXPECT_EQ(LastMessage(), Text(u"tid_ui_storage_not_saved") + "[2]");
  // The state and the pending merge are separate things: the state says that slots were merged,
  // the pending flag that the cloud has not yet confirmed them and the local copies are still
  // needed.
  EXPECT_TRUE(storage->IsMergePending());
  EXPECT_EQ(prefs().GetString("save_file_0"), Slot(u"0", u"A", u"01/01/2024 10:00:00"));
  EXPECT_EQ(prefs().GetInt("save_file_last_id", -5), 0);
  // Meanwhile the game reads and writes the merged store, never the local numbering.
  EXPECT_EQ(storage->GetInt(u"save_file_last_id", 0), 1);
  storage->SetString(u"save_file_2", u"{save_id:2}");
  EXPECT_FALSE(prefs().HasKey("save_file_2"));
  // The next successful save confirms the merge.
  storage->ConcludeMerge();
  service->save = {true, 0};
  storage->Save();
  EXPECT_FALSE(prefs().HasKey("save_file_0"));
  EXPECT_FALSE(storage->IsMergePending());
}

TEST_F(CloudOneStorageTest, WithoutTheCloudSavesGoToTheMirrorAndItsRule) {
  service->signIn = {false, 0};
  auto storage = Make();
  ASSERT_EQ(storage->GetState(), State::ConnectionError);
  // The cloud is out of reach and the mirror has not been loaded yet, so this save has nowhere to
  // go. It must report that and not stay busy.
  storage->SetInt(u"save_file_last_id", 0);
  storage->Save();
  EXPECT_EQ(LastMessage(), Text(u"tid_ui_storage_not_saved") + "[1]");
  EXPECT_FALSE(storage->IsBusySaving());

  // From here the storage works on the preference store, so the same Save() call that was refused
  // above succeeds.
  storage->LoadFromPlayerPrefs();
  storage->SetString(u"save_file_0", u"{save_id:0}");
  storage->SetInt(u"save_file_last_id", 0);
  storage->SaveTextFile(u"Runeweave/save_0.txt", u"text");
  storage->Save();
  EXPECT_EQ(LastMessage(), Text(u"tid_ui_storage_saved"));
  // Writing to the preference store is done when Save() returns; there is no answer to wait for.
  EXPECT_FALSE(storage->IsBusySaving());
  EXPECT_EQ(prefs().GetString("save_file_0"), u"{save_id:0}");
  EXPECT_TRUE(prefs().HasKey("modifiedTime"));
  // Text files live under "/" + name on both sides, and reads take the mirror's.
  EXPECT_EQ(prefs().GetString("/Runeweave/save_0.txt"), u"text");
  // The file is changed directly in the preference store, past the storage. Getting "local" and
  // not "text" shows which copy the read takes.
  prefs().SetString("/Runeweave/save_0.txt", u"local");
  EXPECT_EQ(storage->LoadTextFile(u"Runeweave/save_0.txt"), std::u16string(u"local"));
  EXPECT_TRUE(storage->Exists(u"Runeweave/save_0.txt"));
  EXPECT_EQ(storage->ExportAsString(), storage->playerPrefsStorage()->ExportAsString());
}

TEST_F(CloudOneStorageTest, NamesOutsideTheStoreAreRefusedWithALoggedError) {
  auto storage = Make();
  LogLines log;
  // The names cover a climb at the start, an absolute path, a climb in the middle and an empty
  // name.
  for (std::u16string_view bad : {u"../escape.txt", u"/etc/passwd", u"Runeweave/../../x", u""}) {
    storage->SaveTextFile(bad, u"x");
    EXPECT_FALSE(storage->Exists(bad));
    EXPECT_FALSE(storage->LoadTextFile(bad).has_value());
  }
  // Four names with three calls each give 12 errors, one for each call. The store still holds only
  // its last id, so no refused name was written.
  EXPECT_EQ(log.errors.size(), 12u);
  EXPECT_EQ(storage->dataDictionary().size(), 1u);
  EXPECT_THROW((void)storage->ListDir(u"Runeweave"), NotImplementedError);
}

TEST_F(CloudOneStorageTest, ImportReplacesTheStoreOnlyWithAReadableText) {
  auto storage = Make();
  storage->SetString(u"keep", u"me");
  LogLines log;
  // The quote is never closed, so the text cannot be read. The old content must survive, which
  // means that the text is parsed before the store is replaced.
  storage->ImportFromString(u"{a:\"open,STRING_KEYS:[a]}");
  EXPECT_EQ(storage->GetString(u"keep", u""), u"me");
  EXPECT_FALSE(log.errors.empty());
  storage->ImportFromString(u"{a:1,STRING_KEYS:[],INT_KEYS:[a],BOOL_KEYS:[]}");
  // A readable import replaces and does not merge: a key that the new text lacks is gone.
  EXPECT_FALSE(storage->HasKey(u"keep"));
  EXPECT_EQ(storage->GetInt(u"a", 0), 1);
}

TEST(PlayerPrefsStorageTest, BoolsAreIntsExportHoldsSlotsAndImportReplacesAll) {
  ScopedPreferences preferences;
  engine::PreferenceStore& prefs = engine::PreferenceStore::Instance();
  PlayerPrefsStorage storage;
  // The 5 is written past the storage to show that a number other than 1 also reads as true.
  prefs.SetInt("five", 5);
  EXPECT_TRUE(storage.GetBool(u"five", false));
  EXPECT_TRUE(storage.GetBool(u"absent", true));
  storage.SetBool(u"off", false);
  // The fallback 9 tells a stored 0 from a missing key.
  EXPECT_EQ(prefs.GetInt("off", 9), 0);

  storage.SetString(u"save_file_0", u"{save_id:0}");
  storage.SetString(u"save_file_2", u"{save_id:2}");
  storage.SetInt(u"save_file_last_id", 2);
  storage.SetString(u"settings_language", u"EN");
  // The export passes over the missing slot 1 and still finds slot 2. The last id and the language
  // setting are left out, hence the empty INT_KEYS.
  EXPECT_EQ(storage.ExportAsString(),
            std::u16string(
                u"{save_file_0:{save_id:0},save_file_2:{save_id:2},STRING_KEYS:[save_file_0,save_file_2],"
                u"INT_KEYS:[],BOOL_KEYS:[]}"));
  storage.ImportFromString(
      u"{save_file_0:{save_id:0},x:1,STRING_KEYS:[save_file_0],INT_KEYS:[x],BOOL_KEYS:[]}");
  EXPECT_FALSE(prefs.HasKey("settings_language"));
  EXPECT_EQ(prefs.GetInt("x", 0), 1);
  storage.Save();
  EXPECT_TRUE(prefs.HasKey("createdTime"));
  // The times belong to the store as a whole, so the names do not matter, and after the first save
  // the created and modified times are equal.
  EXPECT_EQ(storage.GetModifiedTime(u"anything"), storage.GetCreatedTime(u"other"));
}

}  // namespace
}  // namespace glyphrun
