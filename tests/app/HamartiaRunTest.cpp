// Hamartia in the built game: a slot that started the event sees, on a Friday of its weekends,
// the day's weak location marked ↓ on the locations screen and the strong ones ↑; on a day whose
// weak location it has not reached, no ↓. A run of five stars on such a day meets the day's
// invading foe.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

// The title's language and Play: the locations screen.
constexpr const char* TO_THE_LOCATIONS =
    "60 key down Return\n62 key up Return\n120 key down Return\n122 key up Return\n600 pointer 46 10 1\n606 pointer 46 10 0\n";

// The save's events section with "hamartia" started, and a Star Stone in the inventory.
bool StartHamartia(const fs::path& data) {
  return EditProgress(data, [](std::u16string& progress) {
    const std::u16string key = u"events:";
    const size_t k = progress.find(key);
    const size_t items = progress.find(u"itms:[");
    if (k == std::u16string::npos || items == std::u16string::npos) return false;
    progress.insert(items + 6, u"{id:star_stone},");
    const size_t begin = progress.find(key) + key.size();
    size_t end = begin;
    int depth = 0;
    do {
      if (progress[end] == u'{') ++depth;
      if (progress[end] == u'}') --depth;
      ++end;
    } while (depth > 0 && end < progress.size());
    progress.replace(begin, end - begin, u"{hamartia:{p:2},sIds:[hamartia]}");
    // Star levels on the reached locations: their rows show the difficulty, and the arrow by it.
    const std::u16string stars = u"star_levels:{";
    const size_t s = progress.find(stars);
    if (s == std::u16string::npos) return false;
    const bool empty = progress[s + stars.size()] == u'}';
    progress.insert(s + stars.size(), std::u16string(u"virovova_valley:2,rocky_plateau:2,fungus_forest:1") +
                                          (empty ? u"" : u","));
    return true;
  });
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
  return n;
}

TEST(HamartiaRunTest, TheLocationsScreenMarksOnlyTheDaysWeakLocationDown) {
  TempDir dir;
  const fs::path slot = dir.path / "slot";
  ASSERT_TRUE(NewSaveHoldingQuestStone(slot) && MarkSlotSeesEvents(slot) && StartHamartia(slot));
  const auto locations = [&](const char* name, const std::string& date) {
    const fs::path copy = dir.path / name;
    fs::copy(slot, copy, fs::copy_options::recursive);
    std::ofstream(dir.path / "in.txt") << TO_THE_LOCATIONS;
    const HeadlessRun run =
        RunHeadlessIn(copy, "--date " + date + " --frames 800 --input " + Quote(dir.path / "in.txt"));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    return run.grid;
  };
  // Friday 5 December, a Hamartia weekend: the valley is weak, the plateau strong.
  const std::string valleyDay = locations("valley", "2025-12-05T10:00");
  EXPECT_NE(valleyDay.find("Virovova Valley"), std::string::npos) << valleyDay;
  EXPECT_EQ(Count(valleyDay, "\u2193"), 1u) << valleyDay;
  EXPECT_GE(Count(valleyDay, "\u2191"), 1u) << valleyDay;
  // 27 June: the temple is weak, a location this hero has not reached.
  const std::string templeDay = locations("temple", "2025-06-27T10:00");
  EXPECT_EQ(Count(templeDay, "\u2193"), 0u) << templeDay;
  EXPECT_GE(Count(templeDay, "\u2191"), 1u) << templeDay;
}

// Friday 5 December: the valley is weak, and its flesh scarab invades runs of five stars and
// more, here the plateau's.
TEST(HamartiaRunTest, AFiveStarRunOnAValleyDayMeetsTheFleshScarab) {
  TempDir dir;
  const fs::path slot = dir.path / "slot";
  ASSERT_TRUE(NewSaveHoldingQuestStone(slot) && MarkSlotSeesEvents(slot) && StartHamartia(slot));
  // The board's row would have put the objective in play; the save holds it active.
  ASSERT_TRUE(EditProgress(slot, [](std::u16string& progress) {
    return ReplaceSection(
        progress, u"events",
        u"{hamartia:{p:2,objs:{spawn_i:3,cmpl:0,ids:[ham_invading_foe],bP:0}},sIds:[hamartia]}");
  }));
  const HeadlessRun run = RunHeadlessIn(
      slot, "--trace-events --quest rocky_plateau --stars 5 --seed 3 --frames 1500 --date 2025-12-05T10:00");
  EXPECT_EQ(run.exitCode, 0) << run.log;
  EXPECT_NE(run.out.find("event hamartia: objective ham_invading_foe active"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("event objective: invader cyan_flesh_scarab at level"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
}

}  // namespace
