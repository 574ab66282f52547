// The gate shop as the built game plays it from the location list: a first visit's keeper
// introduces the shop and the day's stock follows; a later visit opens on the stock at once.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"
#include "app/SavedProgress.h"

namespace {

using namespace gamerun;

// Return every ten frames: the keeper's lines and slides go by as a reader presses on.
// Escape then leaves the shop, which saves.
fs::path Presses(const fs::path& dir, int from, int to) {
  const fs::path input = dir / "presses.txt";
  std::ofstream in(input);
  for (int f = from; f < to; f += 10) in << f << " key down Return\n" << f + 2 << " key up Return\n";
  in << to + 50 << " key down Escape\n" << to + 52 << " key up Escape\n";
  return input;
}

TEST(GateShopRunTest, AFirstVisitMeetsTheKeeperAndALaterOneOpensOnTheStock) {
  TempDir dir;
  const fs::path data = dir.path / "data";
  ASSERT_TRUE(PlayFirstRun(data));
  const std::string shop = "--quest mushroom_shop --date 2024-03-15T10:00 --seed 3 --trace-states ";
  const HeadlessRun intro = RunHeadlessIn(data, shop + "--frames 330");
  ASSERT_EQ(intro.exitCode, 0) << intro.log;
  EXPECT_NE(intro.out.find("state GateShopScreen (55)"), std::string::npos) << intro.out;
  EXPECT_NE(intro.grid.find("Piles of weapons line the mushroom"), std::string::npos) << intro.grid;

  const HeadlessRun met = RunHeadlessIn(data, shop + "--frames 2600 --input " + Quote(Presses(dir.path, 300, 2400)));
  ASSERT_EQ(met.exitCode, 0) << met.log;
  EXPECT_NE(met.out.find("state QuestScreen (19) <- GateShopScreen (55)"), std::string::npos)
      << "the scene ended and Escape left the shop\n" << met.out << met.grid;
  EXPECT_EQ(met.log.find("[error]"), std::string::npos) << met.log;

  const HeadlessRun later = RunHeadlessIn(data, shop + "--frames 330");
  EXPECT_EQ(later.grid.find("Piles of weapons"), std::string::npos) << later.grid;
  EXPECT_NE(later.grid.find("Free Ki"), std::string::npos) << later.grid;
  EXPECT_NE(later.grid.find("Limited time"), std::string::npos) << "the beginner bundle's slot\n" << later.grid;

  // A purchase by pointer: the day's five stones (15 ki), their dialog's Buy, then back out.
  // The dialog stands over the shop's own slots, whose claims must not take its buttons' clicks.
  ASSERT_NE(later.grid.find("Stones"), std::string::npos) << later.grid;
  const fs::path taps = dir.path / "taps.txt";
  {
    std::ofstream in(taps);
    // The dialog stays for more purchases: Escape closes it, a second Escape leaves the shop.
    in << "340 pointer 64 13 1\n345 pointer 64 13 0\n440 pointer 62 21 1\n445 pointer 62 21 0\n"
       << "600 key down Escape\n602 key up Escape\n800 key down Escape\n802 key up Escape\n";
  }
  const auto ki = [&data] {
    return glyphrun::SlimJson::ParseInt(glyphrun::SlimJson::Parse(Progress(data), u"inventory_data", u""), u"Xi", 0);
  };
  const int32_t before = ki();
  const HeadlessRun bought = RunHeadlessIn(data, shop + "--frames 1000 --input " + Quote(taps));
  EXPECT_EQ(bought.log.find("[error]"), std::string::npos) << bought.log;
  EXPECT_NE(bought.out.find("state QuestScreen (19) <- GateShopScreen (55)"), std::string::npos) << bought.out;
  EXPECT_EQ(ki(), before - 15) << bought.grid;
}

}  // namespace
