// The triskelion's developer screen played headless as the built game: OK on the first
// opening's info, F to fuse, and 60 tics on the centre holds a +2 and the 3 ki are spent.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

TEST(TriskelionSampleRun, OkThenFuseMakesAPlusTwoForTheThreeKi) {
  TempDir dir;
  // The factory's prototypes load over the first frames; the screen opens once they have.
  const fs::path input = dir.path / "input.txt";
  std::ofstream(input) << "200 key down Return\n201 key up Return\n"
                          "240 key down F\n241 key up F\n";
  auto run = [&](int frames) {
    return RunHeadless("--triskelion-sample --frames " + std::to_string(frames) + " --input " + Quote(input));
  };
  const HeadlessRun before = run(238);
  ASSERT_EQ(before.exitCode, 0) << before.log;
  EXPECT_NE(before.grid.find("@3"), std::string::npos) << before.grid;
  EXPECT_NE(before.grid.find("Fuse [F]"), std::string::npos) << before.grid;
  EXPECT_NE(before.grid.find("-@3"), std::string::npos) << "the fusion's price\n" << before.grid;

  // 60 tics of the fusion are 120 frames at 1/60 s.
  const HeadlessRun after = run(242 + 122);
  ASSERT_EQ(after.exitCode, 0) << after.log;
  EXPECT_NE(after.grid.find(" @0 "), std::string::npos) << after.grid;
  EXPECT_NE(after.grid.find("+2─"), std::string::npos) << "the centre's bonus on its frame\n" << after.grid;
  EXPECT_NE(after.grid.find("3 more"), std::string::npos) << "the boosts are spent\n" << after.grid;
  EXPECT_EQ(after.log.find("[error]"), std::string::npos) << after.log;
}

}  // namespace
