// Zorid's camp as the built game plays it, for a hero who has been through the crypt: his shop
// opens 35 tics in, and a tap on its back button leaves the location, nothing logged as an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/GameRun.h"
#include "app/SavedProgress.h"
#include "engine/Text.h"
#include "foundation/SlimJson.h"

namespace {

using namespace gamerun;
using namespace glyphrun;

HeadlessRun Play(const fs::path& data, const std::string& arguments) {
  return RunHeadlessIn(data, "--seed 3 --trace-states " + arguments);
}

// The save's quest progress with "undead_crypt" completed and what its completion opens.
bool CompleteTheCrypt(const fs::path& data) {
  return EditProgress(data, [](std::u16string& progress) {
    for (const auto& [list, id] :
         {std::pair{u"has_completed:[", u"undead_crypt,"}, {u"available:[", u"zorid_shop,"}}) {
      const size_t at = progress.find(list);
      if (at == std::u16string::npos) return false;
      progress.insert(at + std::u16string_view(list).size(), id);
    }
    return true;
  });
}

TEST(ZoridShopRunTest, TheShopOpensAtTicThirtyFiveAndItsBackButtonLeavesTheLocation) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  const HeadlessRun plateau = Play(data, "--frames 36000 --quest rocky_plateau");
  ASSERT_NE(plateau.out.find("quest rocky_plateau: completed"), std::string::npos) << plateau.out;
  ASSERT_TRUE(CompleteTheCrypt(data)) << engine::Utf16ToUtf8(Progress(data));

  const HeadlessRun open = Play(data, "--frames 600 --quest zorid_shop");
  ASSERT_EQ(open.exitCode, 0) << open.log;
  EXPECT_NE(open.out.find("scene Zorid Chillin (2) <- Startup (0) after 35\n"), std::string::npos)
      << open.out;
  EXPECT_NE(open.out.find("quest zorid_shop: still running"), std::string::npos) << "the shop holds the run";
  EXPECT_NE(open.grid.find("Zorid's Shop"), std::string::npos) << open.grid;
  EXPECT_NE(open.grid.find("(o o)"), std::string::npos) << "Zorid beside his shop\n" << open.grid;
  EXPECT_EQ(open.log.find("[error]"), std::string::npos) << open.log;

  // The back button's middle (the shop stands at half the 92 columns, the button 2 in and 21
  // down), or Escape.
  for (const char* input :
       {"500 pointer 55 22 1\n502 pointer 55 22 0\n", "500 key down Escape\n502 key up Escape\n"}) {
    SCOPED_TRACE(input);
    std::ofstream(dir.path / "input.txt") << input;
    const HeadlessRun left =
        Play(data, "--frames 3000 --quest zorid_shop --input " + Quote(dir.path / "input.txt"));
    ASSERT_EQ(left.exitCode, 0) << left.log;
    EXPECT_NE(left.out.find("quest zorid_shop: left"), std::string::npos) << left.out;
    EXPECT_EQ(left.log.find("[error]"), std::string::npos) << left.log;
  }
  const std::u16string quests = SlimJson::Parse(Progress(data), u"quest_data", u"");
  const auto done = SlimJson::ParseArray(quests, u"has_completed").value_or(std::vector<std::u16string>{});
  EXPECT_NE(std::find(done.begin(), done.end(), u"undead_crypt"), done.end()) << "the hero kept the crypt";
}

}  // namespace
