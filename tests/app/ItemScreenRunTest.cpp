// The item screen played headless as a player would, on one save: the first two locations give
// the sword, Caustic Caves is lost without it; in a run there, I opens the screen, a tap on the
// sword shows its buttons, Use and the left frame equip it, I goes back to play and the run is
// won; the next run there is won without opening the screen. Seed 8: with seed 7 the valley is
// lost bare-handed (as the location runs pin), so the sword would never come.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

constexpr const char* kHint = "Tap to equip Sword";

struct Played {
  std::string out, log;
  std::vector<std::u16string> grid;
};

// One headless run of the scenario's seed on the data folder, with an input script when given.
Played Play(const fs::path& data, const std::string& quest, int frames, const std::string& script = "") {
  const fs::path scratch = data.parent_path() / "scratch";
  fs::create_directories(scratch);
  std::string input;
  if (!script.empty()) {
    std::ofstream(scratch / "input.txt") << script;
    input = " --input " + Quote(scratch / "input.txt");
  }
  Shell(Quote(GameBinary()) + " --headless --seed 8 --trace-states --frames " + std::to_string(frames) +
        " --data-dir " + Quote(data) + " --quest " + quest + input + " --dump-grid " +
        Quote(scratch / "grid.txt") + " >" + Quote(scratch / "out.txt") + " 2>" + Quote(scratch / "log.txt"));
  Played r{ReadFile(scratch / "out.txt"), ReadFile(scratch / "log.txt"), Lines(scratch / "grid.txt")};
  fs::remove_all(scratch);
  return r;
}

// The same run on a copy of the folder, which is left as it was.
Played Probe(const fs::path& data, int frames, const std::string& script) {
  const fs::path copy = data.parent_path() / "probe";
  fs::remove_all(copy);
  fs::copy(data, copy, fs::copy_options::recursive);
  Played r = Play(copy, "caustic_caves", frames, script);
  fs::remove_all(copy);
  return r;
}

bool Completed(const Played& r, const std::string& quest) {
  return r.out.find("quest " + quest + ": completed") != std::string::npos;
}

struct Cell {
  int x = -1, y = -1;
};

// The first cell where the text starts, rows top first.
Cell Find(const std::vector<std::u16string>& grid, const std::u16string& text) {
  for (size_t y = 0; y < grid.size(); ++y) {
    const size_t x = grid[y].find(text);
    if (x != std::u16string::npos) return {static_cast<int>(x), static_cast<int>(y)};
  }
  return {};
}

std::string Dump(const std::vector<std::u16string>& grid) {
  std::string s;
  for (const auto& line : grid) s += engine::Utf16ToUtf8(line) + "\n";
  return s;
}

std::string Key(int frame, const char* key) {
  return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 2) + " key up " + key +
         "\n";
}

std::string Tap(int frame, Cell c) {
  return std::to_string(frame) + " pointer " + std::to_string(c.x) + " " + std::to_string(c.y) + " 1\n" +
         std::to_string(frame + 2) + " pointer " + std::to_string(c.x) + " " + std::to_string(c.y) + " 0\n";
}

TEST(ItemScreenRunTest, TheSwordIsEquippedThroughTheScreenAndWinsCausticCaves) {
  TempDir dir;
  const fs::path data = dir.path / "D";
  fs::create_directories(data);
  ASSERT_TRUE(Completed(Play(data, "rocky_plateau", 36000), "rocky_plateau"));
  const Played valley = Play(data, "virovova_valley", 36000);
  ASSERT_TRUE(Completed(valley, "virovova_valley")) << valley.out;
  const Played bare = Probe(data, 36000, "");
  EXPECT_FALSE(Completed(bare, "caustic_caves")) << "the sword is not yet in a hand";

  // I at frame 160 (the item prototypes load first): the screen with both frames empty, 26 columns apart.
  std::string script = Key(160, "I");
  const Played open = Probe(data, 190, script);
  EXPECT_NE(open.out.find("state PlayItemScreen (47) <- Playing (39)"), std::string::npos) << open.out;
  const std::u16string emptyFrameTop = u"\u250C\u2500\u2500\u2500\u2500\u2500\u2510";
  const Cell left = Find(open.grid, emptyFrameTop);
  ASSERT_GE(left.y, 0) << Dump(open.grid);
  const size_t right = open.grid[static_cast<size_t>(left.y)].find(emptyFrameTop, left.x + 1);
  ASSERT_NE(right, std::u16string::npos) << Dump(open.grid);
  EXPECT_EQ(static_cast<int>(right) - left.x, 26);
  // The sword sorts first in the grid below the frames; its blade is the first '/' there.
  Cell sword;
  for (size_t y = static_cast<size_t>(left.y) + 6; y < open.grid.size() && sword.y < 0; ++y) {
    const size_t x = open.grid[y].find(u'/');
    if (x != std::u16string::npos) sword = {static_cast<int>(x), static_cast<int>(y)};
  }
  ASSERT_GE(sword.y, 0) << Dump(open.grid);
  // The first-time hint is the dirty sword's (the cliff's task gives it): the valley's sword
  // shows none, however few things are owned.
  EXPECT_LT(Find(open.grid, engine::Utf8ToUtf16(kHint)).y, 0) << Dump(open.grid);

  // A tap on the sword's slot: Details and Use.
  script += Tap(200, sword);
  const Played tapped = Probe(data, 230, script);
  const Cell use = Find(tapped.grid, u"Use");
  EXPECT_GE(Find(tapped.grid, u"Details").y, 0) << Dump(tapped.grid);
  ASSERT_GE(use.y, 0) << Dump(tapped.grid);

  // Use, then the left frame: the sword is in it and the hint is gone.
  script += Tap(240, {use.x + 1, use.y}) + Tap(260, {left.x + 3, left.y + 2});
  const Played equipped = Probe(data, 290, script);
  EXPECT_LT(Find(equipped.grid, engine::Utf8ToUtf16(kHint)).y, 0) << Dump(equipped.grid);
  EXPECT_NE(equipped.grid[static_cast<size_t>(left.y) + 1].find(u'/', left.x), std::u16string::npos)
      << "the sword is in the left frame\n"
      << Dump(equipped.grid);
  EXPECT_EQ(equipped.grid[static_cast<size_t>(left.y) + 1].find(u'/', right), std::u16string::npos)
      << "the right frame stays empty";

  // I: back to play; the run is won and L leaves it.
  script += Key(300, "I");
  for (int frame = 440; frame < 36000; frame += 200) script += Key(frame, "L");
  const Played won = Play(data, "caustic_caves", 36000, script);
  EXPECT_NE(won.out.find("state Playing (39) <- PlayItemScreen (47)"), std::string::npos) << won.out;
  EXPECT_TRUE(Completed(won, "caustic_caves")) << won.out;
  EXPECT_NE(won.out.find("state QuestScreen (19) <- PlayPaused (46)"), std::string::npos)
      << "the finished run waits on Leave\n"
      << won.out;

  const Played again = Play(data, "caustic_caves", 36000);
  EXPECT_TRUE(Completed(again, "caustic_caves")) << "the sword stays in the hand";
  EXPECT_EQ(again.out.find("PlayItemScreen"), std::string::npos);
  for (const Played* r : {&valley, &open, &won, &again})
    EXPECT_EQ(r->log.find("[error]"), std::string::npos) << r->log;
}

}  // namespace
