// The weekly quest in the built game: a slot with Zorid's shop open, loaded on a Saturday, gets
// its first quest for nine days and the board's weekly row shows it with the time left; a slot
// without the shop gets none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

// The title's language and Play, then the board's tab.
constexpr const char* TO_THE_BOARD =
    "60 key down Return\n62 key up Return\n120 key down Return\n122 key up Return\n"
    "600 pointer 46 10 1\n606 pointer 46 10 0\n900 pointer 12 14 1\n906 pointer 12 14 0\n";

// The Menu button, whose press saves.
constexpr const char* MENU = "1000 pointer 9 25 1\n1006 pointer 9 25 0\n";

HeadlessRun ToTheBoard(const fs::path& data, int frames, const char* more = "") {
  TempDir scratch;
  const fs::path in = scratch.path / "in.txt";
  std::ofstream(in) << TO_THE_BOARD << more;
  return RunHeadlessIn(data, "--date 2025-06-14T10:00 --frames " + std::to_string(frames) + " --input " + Quote(in));
}

bool OpenZoridsShop(const fs::path& data) {
  return EditProgress(data, [](std::u16string& progress) {
    const std::u16string list = u"available:[";
    const size_t at = progress.find(list);
    if (at == std::u16string::npos) return false;
    progress.insert(at + list.size(), u"zorid_shop,");
    return true;
  });
}

class WeeklyQuestRunTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    shared_ = new TempDir();
    ready_ = NewSaveHoldingQuestStone(shared_->path / "data");
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
  }
  fs::path Slot(const char* name) {
    fs::copy(shared_->path / "data", dir_.path / name, fs::copy_options::recursive);
    return dir_.path / name;
  }
  static inline TempDir* shared_ = nullptr;
  static inline bool ready_ = false;
  TempDir dir_;
};

TEST_F(WeeklyQuestRunTest, ASaturdayLoadWithTheShopOpenGivesTheFirstQuestNineDaysAndTheBoardShowsIt) {
  ASSERT_TRUE(ready_);
  const fs::path slot = Slot("open");
  ASSERT_TRUE(OpenZoridsShop(slot));
  const HeadlessRun run = ToTheBoard(slot, 1100);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[error]"), std::string::npos) << run.log;
  EXPECT_NE(run.grid.find("Weekly Quest"), std::string::npos) << run.grid;
  EXPECT_NE(run.grid.find("Find all Soul Stones"), std::string::npos) << run.grid;
  // 2025-06-14 10:00 to 2025-06-23 00:00, less the run's seconds, in the row's casual form.
  EXPECT_NE(run.grid.find("8d 13h"), std::string::npos) << run.grid;
  ASSERT_EQ(ToTheBoard(slot, 1100, MENU).exitCode, 0);
  const std::u16string weekly = SlimJson::Parse(Progress(slot), u"weekly_quest", u"");
  EXPECT_EQ(SlimJson::Parse(SlimJson::Parse(weekly, u"activeQuest", u""), u"type", u""), u"FindAllStones")
      << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::Parse(weekly, u"expiration", u""), u"06/23/2025 00:00:00") << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::ParseInt(weekly, u"questCount", 0), 1);
}

TEST_F(WeeklyQuestRunTest, WithoutTheShopThereIsNoWeeklyQuest) {
  ASSERT_TRUE(ready_);
  const fs::path slot = Slot("closed");
  const HeadlessRun run = ToTheBoard(slot, 1100, MENU);
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.grid.find("Weekly Quest"), std::string::npos) << run.grid;
  const std::u16string weekly = SlimJson::Parse(Progress(slot), u"weekly_quest", u"");
  EXPECT_FALSE(SlimJson::HasKey(weekly, u"activeQuest")) << engine::Utf16ToUtf8(weekly);
  EXPECT_EQ(SlimJson::ParseInt(weekly, u"questCount", -1), 0) << engine::Utf16ToUtf8(weekly);
}

}  // namespace
