// Saved, started events in the built game: on each event's dates its last row with a "+" in its
// save id is restored from the saved list of active rows and saved back.
#include <gtest/gtest.h>

#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

// One finished first run serves as the template for all four cases. A failed ASSERT ends the whole
// test, while a failed EXPECT lets the remaining events run, so each of those messages starts with
// the event's name.
TEST(EventTablesRunTest, EachEventRestoresItsLastPlusIdFromItsSave) {
  TempDir dir;
  const fs::path first = dir.path / "first";
  ASSERT_TRUE(PlayFirstRun(first));
  struct Case {
    const char* event;
    const char* id;
    const char* date;
  };
  for (const Case& c : {Case{"crossbonanza", "element_dmg_specific_weapon++++", "2026-02-05T10:00"},
                        Case{"anniversary2024", "sightstone_mysterious_foe++++", "2025-08-10T10:00"},
                        Case{"bolesh_2x", "script_ability+", "2026-01-10T10:00"},
                        Case{"green_part1", "defeat_foe_item+++++++", "2026-05-01T10:00"}}) {
    // Each case edits and plays its own copy, so one event's section and saves never reach the
    // next.
    const fs::path data = dir.path / c.event;
    fs::copy(first, data, fs::copy_options::recursive);
    const std::string event = c.event;
    const std::string id = c.id;
    // For bolesh_2x the section becomes
    // {bolesh_2x:{p:2,objs:{spawn_i:3,cmpl:0,ids:[script_ability+],bP:0}},sIds:[bolesh_2x]}: the
    // row's id is the sole entry in ids, and the event is listed in sIds.
    ASSERT_TRUE(EditProgress(data, [&](std::u16string& progress) {
      return ReplaceSection(progress, u"events",
                            engine::Utf8ToUtf16("{" + event + ":{p:2,objs:{spawn_i:3,cmpl:0,ids:[" + id +
                                                "],bP:0}},sIds:[" + event + "]}"));
    }));
    const HeadlessRun run = RunHeadlessIn(
        data, std::string("--trace-events --quest rocky_plateau --seed 3 --frames 300 --date ") + c.date);
    EXPECT_EQ(run.log.find("[error]"), std::string::npos) << event << "\n" << run.log;
    EXPECT_NE(run.out.find("event " + event + ": activated"), std::string::npos) << event << "\n" << run.out;
    // The text on both sides of the id pins its exact number of pluses; script_ability or
    // script_ability++ would not match.
    EXPECT_NE(run.out.find("event " + event + ": objective " + id + " active\n"), std::string::npos)
        << event << "\n"
        << run.out;
    const std::string saved = engine::Utf16ToUtf8(Progress(data));
    // The search is case-sensitive, so the sIds list cannot match, and the id must come first in
    // its list.
    EXPECT_NE(saved.find("ids:[" + id), std::string::npos) << event << "\n" << saved;
  }
}

}  // namespace
