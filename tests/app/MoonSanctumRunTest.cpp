// The moon sanctum as the built second edition plays it for a player past the courtyard
// reunion: the guardian beaten, its cache gathered, Haevora's lines closed by presses, and the
// moon library open in the save.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

TEST(MoonSanctumRunTest, AfterTheReunionTheGuardiansFallLetsHaevoraSpeakAndOpensTheLibrary) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  // The slot from the first run must exist before this edit, and the edit must precede the sanctum
  // run that loads it.
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) {
    const size_t at = progress.find(u"progress_flags:");
    // A missing key passes its npos on, so the one check below covers both a missing key and a
    // missing bracket.
    const size_t open = at == std::u16string::npos ? at : progress.find(u'[', at);
    if (open == std::u16string::npos) return false;
    // The flag goes in front: "[a,b]" becomes "[courtyard_reunion_done,a,b]", while "[]" takes it
    // without a comma, which would leave an empty entry.
    progress.insert(open + 1,
                    progress[open + 1] == u']' ? u"courtyard_reunion_done" : u"courtyard_reunion_done,");
    return true;
  }));
  const fs::path input = dir.path / "input.txt";
  {
    // The inner block closes the stream, so the whole script is on disk before the game starts.
    std::ofstream in(input);
    // Presses fall on frames 15, 30 and so on to 29985, each released two frames later, before the
    // next begins.
    for (int frame = 15; frame < 30000; frame += 15)
      in << frame << " key down Return\n" << frame + 2 << " key up Return\n";
  }
  const fs::path out = dir.path / "out.txt", log = dir.path / "log.txt";
  const int code =
      Shell(Quote(GameBinary()) +
            " --headless --edition Tidemark --quest moon_sanctum --seed 3 --trace-states --frames 30000"
            " --data-dir " +
            Quote(data) + " --input " + Quote(input) + " >" + Quote(out) + " 2>" + Quote(log));
  const std::string text = ReadFile(out), logged = ReadFile(log);
  ASSERT_EQ(code, 0) << logged;
  // The entries for 02 and 06 name no previous state, so they match whichever one came before.
  ExpectInOrder(
      text, "scene HaevoraSanctumDeathScene ",
      {"tid_guardian_haevora_01 (1) <- Loot (0)", "tid_guardian_haevora_02 (2)",
       "tid_guardian_haevora_06 (6)", "tid_guardian_haevora_07 (7) <- tid_guardian_haevora_06 (6)"});
  EXPECT_NE(text.find("quest moon_sanctum: completed"), std::string::npos) << text;
  EXPECT_EQ(logged.find("[error]"), std::string::npos) << logged;
  EXPECT_NE(Progress(data).find(u"moonblossom_library"), std::u16string::npos) << "the library is open";
}

}  // namespace
