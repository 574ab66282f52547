// The hidden developer scenes of the built game (developer builds): the slide transition's
// pages turned by a key, the screen-size table in the log, and an unknown scene's error.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"

namespace gamerun {
namespace {

TEST(DevScenesRunTest, TheSlideSceneTurnsItsPagesTheTableLogsAndAnUnknownSceneIsAnError) {
  TempDir dir;
  const fs::path input = dir.path / "input.txt";
  std::ofstream(input) << "10 key down RightArrow\n11 key up RightArrow\n";
  const HeadlessRun slide =
      RunHeadless("--dev-scene SlideTransition --frames 60 --input " + Quote(input));
  ASSERT_EQ(slide.exitCode, 0) << slide.log;
  EXPECT_NE(slide.grid.find("Second page"), std::string::npos) << slide.grid;
  EXPECT_EQ(slide.grid.find("First page"), std::string::npos) << "the slide has come to rest";

  const HeadlessRun table = RunHeadless("--dev-scene TestFontAndScreenSizes --frames 2");
  EXPECT_NE(table.log.find("1334x750, 16:9"), std::string::npos) << table.log;
  EXPECT_NE(table.log.find("1546x1152, 4:3"), std::string::npos);

  const HeadlessRun unknown = RunHeadless("--dev-scene Nothing --frames 2");
  EXPECT_EQ(unknown.exitCode, 0);
  EXPECT_NE(unknown.log.find("There is no developer scene Dev/Nothing."), std::string::npos);
}

}  // namespace
}  // namespace gamerun
