// A saved, started winter in the built game: inside winter the slot's load runs its part hooks
// and activates it, and the section is saved back; after winter's end the part comes back
// without the activation. In a 3xXP weekend the valley's banner says so, to a slot that can see
// events only.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;

// The value of a top-level section replaced by `value`; false when the key is missing.
bool ReplaceSection(std::u16string& progress, std::u16string_view key, std::u16string_view value) {
  const std::u16string k = std::u16string(key) + u":";
  const size_t at = progress.find(k);
  if (at == std::u16string::npos) return false;
  size_t end = at + k.size();
  while (end < progress.size() && (progress[end] == u' ' || progress[end] == u'\t')) ++end;
  if (end >= progress.size() || progress[end] != u'{') return false;
  int depth = 0;
  size_t stop = end;
  do {
    if (progress[stop] == u'{') ++depth;
    if (progress[stop] == u'}') --depth;
    ++stop;
  } while (depth > 0 && stop < progress.size());
  progress.replace(at + k.size(), stop - at - k.size(), value);
  return true;
}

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
  const HeadlessRun run = RunHeadlessIn(data, "--seed 3 --quest virovova_valley --frames 280 --date " + date);
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  return run.grid;
}

TEST(EventsRunTest, InA3xXPWeekendTheValleysBannerSaysSoToASlotThatSeesEvents) {
  TempDir dir;
  const fs::path plain = dir.path / "plain";
  ASSERT_TRUE(PlayFirstRun(plain));
  const fs::path stone = dir.path / "stone";
  fs::copy(plain, stone, fs::copy_options::recursive);
  ASSERT_TRUE(HoldQuestStone(stone));
  // The slot's record, which the game writes as it saves, holds the stone too.
  for (const char* name : {"primary_save.txt", "backup.txt"}) {
    std::string file = ReadFile(stone / name);
    const size_t at = file.find("hqs:False");
    ASSERT_NE(at, std::string::npos) << name;
    file.replace(at, 9, "hqs:True");
    std::ofstream(stone / name, std::ios::binary) << file;
  }
  const auto copyOf = [&](const fs::path& from, const char* name) {
    const fs::path copy = dir.path / name;
    fs::copy(from, copy, fs::copy_options::recursive);
    return copy;
  };
  const std::string weekend = ValleyBanner(copyOf(stone, "weekend"), "2025-02-08T10:00");
  EXPECT_NE(weekend.find("3x XP"), std::string::npos) << weekend;
  const std::string weekday = ValleyBanner(copyOf(stone, "weekday"), "2025-02-12T10:00");
  EXPECT_NE(weekday.find("Virovova Valley"), std::string::npos) << "the banner shows\n" << weekday;
  EXPECT_EQ(weekday.find("3x XP"), std::string::npos) << weekday;
  const std::string unseen = ValleyBanner(copyOf(plain, "unseen"), "2025-02-08T10:00");
  EXPECT_NE(unseen.find("Virovova Valley"), std::string::npos) << "the banner shows\n" << unseen;
  EXPECT_EQ(unseen.find("3x XP"), std::string::npos) << unseen;
}

}  // namespace
