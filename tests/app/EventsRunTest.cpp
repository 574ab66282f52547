// A saved, started winter in the built game: inside winter the slot's load runs its part hooks
// and activates it, and the section is saved back; after winter's end the part comes back
// without the activation.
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

}  // namespace
