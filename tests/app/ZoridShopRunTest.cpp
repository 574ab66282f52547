// The crystal merchant's shop as the built game plays it: 35 tics into his location the panel
// slides in, a first day's covers open one after another, the daily crystal is given once and
// thanked for, the day stays sold after leaving, and a later day brings it back.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

// The first slot (the daily crystal) pressed twice, then the back button.
fs::path Presses(const fs::path& dir) {
  const fs::path input = dir / "presses.txt";
  std::ofstream in(input);
  for (const int f : {720, 760})
    in << f << " pointer 58 10 0\n" << f + 2 << " pointer 58 10 1\n" << f + 4 << " pointer 58 10 0\n";
  in << "800 pointer 53 25 0\n802 pointer 53 25 1\n804 pointer 53 25 0\n";
  return input;
}

TEST(ZoridShopRunTest, TheShopSlidesInAtTicThirtyFiveCoversItsFirstDayAndGivesOneCrystalADay) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  const std::string shop = "--quest zorid_shop --seed 3 --trace-states ";
  const std::string day = "--date 2024-03-15T10:00 ";

  const HeadlessRun opening = RunHeadlessIn(data, shop + day + "--frames 400");
  ASSERT_EQ(opening.exitCode, 0) << opening.log;
  EXPECT_NE(opening.out.find("scene Zorid Chillin (2) <- Startup (0) after 35"), std::string::npos)
      << opening.out;
  EXPECT_NE(opening.grid.find("Daily Crystal"), std::string::npos) << opening.grid;
  EXPECT_NE(opening.grid.find("? ? ?"), std::string::npos) << "the last covers are still shut\n"
                                                           << opening.grid;
  EXPECT_NE(opening.grid.find("\u2666 1"), std::string::npos) << "the first run's crystal\n" << opening.grid;
  EXPECT_NE(opening.grid.find("New stock in"), std::string::npos) << opening.grid;

  const HeadlessRun gift =
      RunHeadlessIn(data, shop + day + "--frames 900 --input " + Quote(Presses(dir.path)));
  ASSERT_EQ(gift.exitCode, 0) << gift.log;
  EXPECT_NE(gift.out.find("scene Zorid ThanksForInfo (3)"), std::string::npos) << gift.out;
  EXPECT_NE(gift.out.find("state QuestScreen (19) <- Playing (39)"), std::string::npos)
      << "the back button left\n"
      << gift.out;
  EXPECT_EQ(gift.log.find("[error]"), std::string::npos) << gift.log;

  const HeadlessRun again = RunHeadlessIn(data, shop + "--date 2024-03-15T11:00 --frames 700");
  EXPECT_NE(again.grid.find("\u2666 2"), std::string::npos) << "one crystal given, not two\n" << again.grid;
  EXPECT_NE(again.grid.find("SOLD"), std::string::npos) << again.grid;
  EXPECT_EQ(again.grid.find("? ? ?"), std::string::npos) << "no covers on a second visit\n" << again.grid;

  const HeadlessRun later = RunHeadlessIn(data, shop + "--date 2024-03-19T11:00 --frames 700");
  EXPECT_NE(later.grid.find("Free"), std::string::npos) << "a new day's crystal\n" << later.grid;
  EXPECT_EQ(later.grid.find("SOLD"), std::string::npos) << later.grid;
  EXPECT_EQ(later.log.find("[error]"), std::string::npos) << later.log;
}

}  // namespace
