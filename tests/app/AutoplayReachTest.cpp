// The automatic player on the shipped game: a seeded headless playthrough from an empty data
// folder to the epilogue, driven only through the screens' cells, logs no error, repeats itself,
// leaves a save that a fresh start loads, and its reach file names every registered component
// type except those kept in reach_kept.txt (types the first edition cannot create, or that the
// playthrough does not reach, each with its reason).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

// The playthrough stops by itself after the epilogue, well within these frames; the second,
// which checks that the seed repeats its game, runs the first of them.
constexpr int FRAMES = 600000, REPEAT_FRAMES = 30000;

// The automatic player's lines up to a frame ("autoplay F: ...").
std::vector<std::string> StepsBefore(const std::string& out, int frame) {
  std::vector<std::string> steps;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("autoplay ", 0) != 0 || line.find(':') == std::string::npos) continue;
    const std::string number = line.substr(9, line.find(':') - 9);
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
    if (std::stoi(number) < frame) steps.push_back(line);
  }
  return steps;
}

std::set<std::string> LinesWith(const std::string& text, const std::string& prefix) {
  std::set<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) out.insert(line.substr(prefix.size()));
  return out;
}

// The kept list: a type name, then its reason after '#'; blank lines and comment lines skipped.
std::set<std::string> KeptTypes(std::string& error) {
  std::ifstream in(fs::path(GLYPHRUN_TESTS_DIR) / "app" / "reach_kept.txt");
  std::set<std::string> kept;
  if (!in) error = "reach_kept.txt is missing";
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const size_t hash = line.find('#');
    std::string name = line.substr(0, hash);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (hash == std::string::npos || line.find_first_not_of(" #", hash) == std::string::npos)
      error += "no reason for " + name + "\n";
    kept.insert(name);
  }
  return kept;
}

TEST(AutoplayReachTest, ASeededPlaythroughReachesWhatTheFirstEditionMakes) {
  TempDir dir;
  const fs::path data = dir.path / "data", reach = dir.path / "reach.txt";
  const HeadlessRun run = RunHeadlessIn(
      data, "--autoplay --seed 1 --frames " + std::to_string(FRAMES) + " --trace-reach " + Quote(reach));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_NE(run.out.find("the epilogue's credits"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("stops at the epilogue"), std::string::npos) << run.out;
  const std::string text = ReadFile(reach);
  ASSERT_NE(text.find("\nreach "), std::string::npos) << text;

  std::string error;
  const std::set<std::string> kept = KeptTypes(error);
  EXPECT_EQ(error, "");
  const std::set<std::string> registered = LinesWith(text, "registered ");
  const std::set<std::string> reached = LinesWith(text, "type ");
  for (const std::string& name : kept)
    EXPECT_TRUE(registered.count(name)) << name << " is kept but no longer registered";
  for (const std::string& name : registered) {
    if (!kept.count(name)) EXPECT_TRUE(reached.count(name)) << name << " was not reached";
  }
  // The player's road went past the menus into play and back onto the location list.
  const std::set<std::string> states = LinesWith(text, "state ");
  for (const char* s : {"Playing", "QuestScreen"}) EXPECT_TRUE(states.count(s)) << s;

  // The same seed plays the same game.
  TempDir again;
  const HeadlessRun second =
      RunHeadlessIn(again.path / "data", "--autoplay --seed 1 --frames " + std::to_string(REPEAT_FRAMES));
  const std::vector<std::string> steps = StepsBefore(second.out, REPEAT_FRAMES);
  EXPECT_GT(steps.size(), 100u);
  EXPECT_EQ(StepsBefore(run.out, REPEAT_FRAMES), steps);

  // What the playthrough saved loads in a fresh start of the game.
  const HeadlessRun fresh = RunHeadlessIn(data, "--frames 600");
  EXPECT_EQ(fresh.exitCode, 0);
  EXPECT_EQ(fresh.log.find("[error]"), std::string::npos) << fresh.log;
}

}  // namespace
