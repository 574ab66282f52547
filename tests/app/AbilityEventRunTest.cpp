// A saved, started staff event in the built game: on its dates its five restored "kill_foe_type"
// rows listen, and in the caustic caves (poison foes) only the Ice block's row, which asks for
// poison foes, counts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <set>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

TEST(AbilityEventRunTest, InTheCavesOnlyTheRowThatAsksForPoisonFoesCounts) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  ASSERT_TRUE(EditProgress(data, [](std::u16string& progress) {
    return ReplaceSection(
        progress, u"events",
        u"{staff_abilities:{p:2,objs:{spawn_i:7,cmpl:0,lcd:20250912,ids:[kill_foe_type,kill_foe_type+,"
        u"kill_foe_type++,kill_foe_type+++,kill_foe_type++++],bP:0}},sIds:[staff_abilities]}");
  }));
  // A copy to play by hand, when asked for: GLYPHRUN_KEEP_RUN_DATA=DIR.
  if (const char* keep = std::getenv("GLYPHRUN_KEEP_RUN_DATA"))
    fs::copy(data, keep, fs::copy_options::recursive);
  const HeadlessRun run = RunHeadlessIn(
      data, "--trace-events --quest caustic_caves --seed 3 --frames 9000 --date 2025-09-12T10:00");
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  const std::string& out = run.out;
  EXPECT_NE(out.find("event staff_abilities: activated"), std::string::npos) << out;
  for (const char* id :
       {"kill_foe_type", "kill_foe_type+", "kill_foe_type++", "kill_foe_type+++", "kill_foe_type++++"}) {
    EXPECT_NE(out.find(std::string("event staff_abilities: objective ") + id + " active\n"),
              std::string::npos)
        << id << "\n"
        << out;
  }
  const std::regex progress("event staff_abilities: objective (kill_foe_type\\+*) [0-9]+/90");
  std::set<std::string> grew;
  for (std::sregex_iterator it(out.begin(), out.end(), progress), end; it != end; ++it) grew.insert((*it)[1]);
  EXPECT_EQ(grew, std::set<std::string>{"kill_foe_type++"}) << out;
  // The event's section is saved back with the row's progress.
  const std::u16string events = Progress(data);
  EXPECT_NE(events.find(u"kill_foe_type++:{p:"), std::u16string::npos) << engine::Utf16ToUtf8(events);
}

}  // namespace
