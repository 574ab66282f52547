// Runs the built game headless on three starting locations, twice each with one seed: the runs
// give the same grid, print how the quest ended and log no error; a bare-handed hero wins the first two.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

struct RunResult {
  int exitCode = -1;
  std::string out, log, grid;
};

// One headless run in its own data folder.
RunResult RunQuest(const std::string& quest, int frames) {
  TempDir dir;
  const fs::path grid = dir.path / "grid.txt";
  const fs::path out = dir.path / "out.txt";
  const fs::path log = dir.path / "log.txt";
  const std::string command = Quote(GameBinary()) + " --headless --seed 7 --frames " +
                              std::to_string(frames) + " --quest " + quest + " --data-dir " +
                              Quote((dir.path / "data").string()) + " --dump-grid " + Quote(grid) + " >" +
                              Quote(out) + " 2>" + Quote(log);
  const int status = std::system(command.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(out);
  r.log = ReadFile(log);
  r.grid = ReadFile(grid);
  return r;
}

TEST(LocationRunTest, ASeededRunRepeatsItselfAndReportsItsEnd) {
  struct Case {
    std::string quest;
    bool mustComplete;  // the first two locations of a new game are won with fists and feet
  };
  for (const Case& c :
       {Case{"rocky_plateau", true}, Case{"virovova_valley", true}, Case{"icy_ridge", false}}) {
    SCOPED_TRACE(c.quest);
    const RunResult first = RunQuest(c.quest, 3600);
    const RunResult second = RunQuest(c.quest, 3600);
    ASSERT_EQ(first.exitCode, 0) << first.log;
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_FALSE(first.grid.empty());
    EXPECT_EQ(first.grid, second.grid);
    const std::string prefix = "quest " + c.quest + ": ";
    const size_t at = first.out.find(prefix);
    ASSERT_NE(at, std::string::npos) << first.out;
    const std::string outcome =
        first.out.substr(at + prefix.size(), first.out.find('\n', at) - at - prefix.size());
    EXPECT_TRUE(outcome == "completed" || outcome == "hero died" || outcome == "still running") << outcome;
    if (c.mustComplete) {
      EXPECT_EQ(outcome, "completed");
    }
    EXPECT_EQ(first.out, second.out);
    EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
  }
}

}  // namespace
