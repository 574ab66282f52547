// Saves as the shipped game makes them: the built game leaves its primary and backup files
// after a first run, loads the newest slot for the next (keeping the slot's identity), and
// falls back to the backup when the primary is cut in half. In process, the cloud back end
// this desktop lacks: its connection error, Escape to play on the local slots, a new game's
// first save shown as saved, and the next start loading it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/GameRun.h"
#include "app/GameSession.h"
#include "app/ShippedGameHarness.h"
#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/audio/Audio.h"
#include "foundation/SlimJson.h"
#include "foundation/core/StringCipher.h"
#include "game/GameStates.h"
#include "game/quests/QuestController.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "support/GameStatics.h"
#include "ui/screens/GameplayActionMessages.h"

namespace glyphrun {
namespace {

using namespace gamerun;
using State = GameStates::State;

// The exit code stays -1 until a run has filled it in, so an unused result can't pass for a run
// that ended with 0.
struct GameOutput {
  int exitCode = -1;
  std::string out, log;
};

// Runs the built game once to its end and gathers what it wrote. The output goes to a scratch
// folder of its own, so the data folder holds only what the game and the test put there, and a
// later run in the same folder starts from the earlier one's saves.
GameOutput RunGame(const fs::path& data, const std::string& arguments) {
  TempDir scratch;
  const fs::path out = scratch.path / "out.txt", log = scratch.path / "log.txt";
  GameOutput r;
  // The arguments are joined unquoted, so one string may carry several options; the paths are
  // quoted.
  r.exitCode = Shell(Quote(GameBinary()) + " --headless --seed 3 --frames 6000 --data-dir " + Quote(data) +
                     " " + arguments + " >" + Quote(out) + " 2>" + Quote(log));
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  return r;
}

// The newest slot of a store file, and its progress data deciphered.
struct StoredSlot {
  std::u16string record, progress;
};

// Finds the slot by the store's own last id: with save_file_last_id at 0 the record is read from
// save_file_0. Without an id the key becomes save_file_-1, and a key that isn't found gives an
// empty record.
StoredSlot NewestSlot(const fs::path& storeFile) {
  const std::u16string text = engine::Utf8ToUtf16(ReadFile(storeFile));
  const int32_t last = SlimJson::ParseInt(text, u"save_file_last_id", -1);
  StoredSlot slot;
  slot.record = SlimJson::Parse(text, u"save_file_" + engine::Utf8ToUtf16(std::to_string(last)), u"");
  // Only the progress is enciphered; the record around it, with uId, is read as plain text.
  slot.progress =
      StringCipher::Decrypt(SlimJson::Parse(slot.record, u"progress_data", u""), SaveFiles::Passphrase());
  return slot;
}

// A missing list counts as nothing completed, and an id must match in full.
bool HasCompleted(const StoredSlot& slot, std::u16string_view questId) {
  const std::u16string quests = SlimJson::Parse(slot.progress, u"quest_data", u"");
  const auto completed =
      SlimJson::ParseArray(quests, u"has_completed").value_or(std::vector<std::u16string>{});
  return std::find(completed.begin(), completed.end(), questId) != completed.end();
}

// The three runs share one data folder and build on each other, so their order matters.
TEST(SaveRunTest, AFirstRunSavesTheNextLoadsItAndACutPrimaryFallsBackToTheBackup) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const GameOutput first = RunGame(data, "--quest rocky_plateau");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_NE(first.out.find("quest rocky_plateau: completed"), std::string::npos) << first.out;
  ASSERT_TRUE(fs::exists(data / "primary_save.txt")) << first.log;
  ASSERT_TRUE(fs::exists(data / "backup.txt"));
  EXPECT_EQ(ReadFile(data / "primary_save.txt"), ReadFile(data / "backup.txt"));
  const StoredSlot firstSlot = NewestSlot(data / "primary_save.txt");
  const std::u16string identity = SlimJson::Parse(firstSlot.record, u"uId", u"");
  EXPECT_EQ(identity.size(), 6u);
  EXPECT_TRUE(HasCompleted(firstSlot, u"rocky_plateau"));
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;

  const GameOutput second = RunGame(data, "--quest virovova_valley");
  ASSERT_EQ(second.exitCode, 0) << second.log;
  EXPECT_NE(second.log.find("Loading save 0: "), std::string::npos) << second.log;
  const StoredSlot secondSlot = NewestSlot(data / "primary_save.txt");
  // A changed record under the same uId shows that the second run saved again into the slot it had
  // loaded.
  EXPECT_NE(secondSlot.record, firstSlot.record);
  EXPECT_EQ(SlimJson::Parse(secondSlot.record, u"uId", u""), identity);
  EXPECT_TRUE(HasCompleted(secondSlot, u"rocky_plateau"));
  EXPECT_EQ(second.log.find("[error]"), std::string::npos) << second.log;

  // The inner block closes the stream, so the shortened file is fully written before the third run
  // starts.
  const std::string whole = ReadFile(data / "primary_save.txt");
  { std::ofstream(data / "primary_save.txt", std::ios::binary) << whole.substr(0, whole.size() / 2); }
  const GameOutput third = RunGame(data, "--quest rocky_plateau");
  ASSERT_EQ(third.exitCode, 0) << third.log;
  EXPECT_NE(third.log.find("Loading from backup: "), std::string::npos) << third.log;
  EXPECT_NE(third.log.find("Loading save 0: "), std::string::npos);
  // The cut file is kept byte for byte under another name when the backup takes over.
  EXPECT_EQ(ReadFile(data / "primary_save.unreadable.txt"), whole.substr(0, whole.size() / 2));
  EXPECT_EQ(SlimJson::Parse(NewestSlot(data / "primary_save.txt").record, u"uId", u""), identity);
}

class CloudSaveRunTest : public ShippedGameHarness {
 protected:
  // The option is set before the start, and it still holds when the test calls Start again, so
  // both starts meet the connection error.
  void SetUp() override {
    options.cloudStorage = true;
    Start();
  }
  // A failed ASSERT in here leaves only this helper; the calling test goes on to its own next
  // wait.
  void PassTheConnectionError() {
    ASSERT_TRUE(TapUntil(
        engine::KeyCode::Return, [this] { return state() == State::CloudConnectionError; }, 3000));
    ASSERT_TRUE(TapUntil(
        engine::KeyCode::Escape, [this] { return state() == State::MainMenu; }, 600));
  }
};

TEST_F(CloudSaveRunTest, WithoutTheCloudAFirstSaveIsKeptLocallyAndTheNextStartLoadsIt) {
  PassTheConnectionError();
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::Playing; }, 3000));
  // No key is tapped here: the run plays on until a save file becomes active.
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::None, [] { return GameSave::activeSaveFile != nullptr; }, 20000));
  EXPECT_EQ(engine::Utf16ToUtf8(GameplayActionMessages::lastMessage), " Progress saved.");

  Start();
  PassTheConnectionError();
  // From the same menu, Return now leads to the quest screen instead of into play, which tells a
  // loaded save from a new game.
  ASSERT_TRUE(TapUntil(
      engine::KeyCode::Return, [this] { return state() == State::QuestScreen; }, 600));
  ASSERT_NE(GameSave::activeSaveFile, nullptr);
  EXPECT_EQ(GameSave::activeSaveFile->saveId, u"0");
  EXPECT_TRUE(QuestController::singleton()->HasCompleted(u"rocky_plateau"));
  for (const std::string& e : errors) ADD_FAILURE() << e;
}

}  // namespace
}  // namespace glyphrun
