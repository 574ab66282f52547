// A saved, started winter in the built game: inside winter the slot's load runs its part hooks
// and activates it, and the section is saved back; after winter's end the part comes back
// without the activation. In a 3xXP weekend the valley's banner says so, to a slot that can see
// events only, and with an XP stone the won run's XP dialog says "x3".
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;

std::string RunDated(const fs::path& data, const std::string& date) {
  TempDir scratch;
  const fs::path out = scratch.path / "out.txt";
  Shell(Quote(GameBinary()) +
        " --headless --trace-events --quest rocky_plateau --seed 3 --frames 36000 --date " + date +
        " --data-dir " + Quote(data) + " >" + Quote(out) + " 2>/dev/null");
  return ReadFile(out);
}

TEST(EventsRunTest, ASavedWinterRunsInsideWinterAndKeepsItsPartAfterIt) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) {
    return ReplaceSection(progress, u"events", u"{winter:{p:2,objs:{},rwds:{rp:3}},sIds:[winter]}");
  }));
  const auto copyOf = [&](const char* name) {
    const fs::path copy = dir.path / name;
    fs::copy(data, copy, fs::copy_options::recursive);
    return copy;
  };

  const fs::path inside = copyOf("inside");
  const std::string during = RunDated(inside, "2025-12-20T10:00");
  EXPECT_NE(during.find("event winter: part 2"), std::string::npos) << during;
  EXPECT_NE(during.find("event winter: activated"), std::string::npos) << during;
  const std::u16string events = glyphrun::SlimJson::Parse(Progress(inside), u"events", u"");
  EXPECT_EQ(glyphrun::SlimJson::ParseArray(events, u"sIds"), (std::vector<std::u16string>{u"winter"}))
      << engine::Utf16ToUtf8(events);
  EXPECT_EQ(glyphrun::SlimJson::ParseInt(
                glyphrun::SlimJson::Parse(glyphrun::SlimJson::Parse(events, u"winter", u""), u"rwds", u""),
                u"rp", 0),
            3);

  const std::string afterwards = RunDated(copyOf("after"), "2026-01-10");
  EXPECT_NE(afterwards.find("event winter: part 2"), std::string::npos) << afterwards;
  EXPECT_EQ(afterwards.find("event winter: activated"), std::string::npos) << afterwards;
}

// The valley's opening banner with its subtitle in (a fixed frame time: the same frame each
// run), on the given day.
std::string ValleyBanner(const fs::path& data, const std::string& date) {
  const HeadlessRun run = RunHeadlessIn(data, "--seed 3 --quest virovova_valley --frames 303 --date " + date);
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  return run.grid;
}

// A first run's save that can see events: the quest stone held, in the slot's record too.
bool NewSlotThatSeesEvents(const fs::path& data) {
  if (!PlayFirstRun(data) || !HoldQuestStone(data)) return false;
  for (const char* name : {"primary_save.txt", "backup.txt"}) {
    std::string file = ReadFile(data / name);
    const size_t at = file.find("hqs:False");
    if (at == std::string::npos) return false;
    file.replace(at, 9, "hqs:True");
    std::ofstream(data / name, std::ios::binary) << file;
  }
  return true;
}

fs::path CopyOf(const fs::path& from, const fs::path& to) {
  fs::copy(from, to, fs::copy_options::recursive);
  return to;
}

TEST(EventsRunTest, InA3xXPWeekendTheValleysBannerSaysSoToASlotThatSeesEvents) {
  TempDir dir;
  const fs::path stone = dir.path / "stone";
  ASSERT_TRUE(NewSlotThatSeesEvents(stone));
  const fs::path plain = dir.path / "plain";
  ASSERT_TRUE(PlayFirstRun(plain));
  const std::string weekend = ValleyBanner(CopyOf(stone, dir.path / "weekend"), "2025-02-08T10:00");
  EXPECT_NE(weekend.find("3x XP"), std::string::npos) << weekend;
  const std::string weekday = ValleyBanner(CopyOf(stone, dir.path / "weekday"), "2025-02-12T10:00");
  EXPECT_NE(weekday.find("Virovova Valley"), std::string::npos) << "the banner shows\n" << weekday;
  EXPECT_EQ(weekday.find("3x XP"), std::string::npos) << weekday;
  const std::string unseen = ValleyBanner(CopyOf(plain, dir.path / "unseen"), "2025-02-08T10:00");
  EXPECT_NE(unseen.find("Virovova Valley"), std::string::npos) << "the banner shows\n" << unseen;
  EXPECT_EQ(unseen.find("3x XP"), std::string::npos) << unseen;
}

// With an XP stone, the XP dialog of a won run says "x3" in the weekend, and not after it.
TEST(EventsRunTest, InA3xXPWeekendTheXpDialogOfAWonRunSaysX3) {
  TempDir dir;
  const fs::path stone = dir.path / "stone";
  ASSERT_TRUE(NewSlotThatSeesEvents(stone));
  ASSERT_TRUE(EditProgress(stone, [](std::u16string& progress) {
    const size_t at = progress.find(u"itms:[");
    if (at == std::u16string::npos) return false;
    progress.insert(at + 6, u"{id:xp_stone},");
    return true;
  }));
  // Frame 3600 of this seed: the plateau is won and the dialog still shows the gain.
  const auto dialog = [&](const char* name, const std::string& date) {
    const HeadlessRun run = RunHeadlessIn(CopyOf(stone, dir.path / name),
                                          "--seed 3 --quest rocky_plateau --frames 3600 --date " + date);
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
    return run.grid;
  };
  const std::string weekend = dialog("weekend", "2025-02-08T10:00");
  EXPECT_NE(weekend.find("+57 Experience"), std::string::npos) << weekend;
  EXPECT_NE(weekend.find("x3"), std::string::npos) << weekend;
  const std::string weekday = dialog("weekday", "2025-02-12T10:00");
  EXPECT_NE(weekday.find("+19 Experience"), std::string::npos) << weekday;
  EXPECT_EQ(weekday.find("x3"), std::string::npos) << weekday;
}

}  // namespace
