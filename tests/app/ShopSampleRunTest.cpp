// The shop's developer screen played headless as the built game: the gate shop's stock of a
// date in slots with names and prices, the same twice and another on another date; a slot and
// its buy button buy an item with ki, and without ki nothing is added.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "app/GameRun.h"

namespace {

using namespace gamerun;

HeadlessRun Sample(const std::string& date, const std::string& extra = "") {
  return RunHeadless("--shop-sample mushroom_shop --date " + date + " --frames 200 --trace-items " + extra);
}

TEST(ShopSampleRun, TheStockOfADateShowsInSlotsAndRepeats) {
  const HeadlessRun first = Sample("2024-03-15T10:00");
  ASSERT_EQ(first.exitCode, 0) << first.log;
  EXPECT_NE(first.grid.find("Mushroom Shop"), std::string::npos) << first.grid;
  EXPECT_NE(first.grid.find("Free Ki"), std::string::npos) << first.grid;
  EXPECT_NE(first.grid.find("+@"), std::string::npos) << first.grid;
  EXPECT_NE(first.grid.find(" @"), std::string::npos) << "prices in ki\n" << first.grid;
  EXPECT_EQ(first.log.find("[error]"), std::string::npos) << first.log;
  const HeadlessRun again = Sample("2024-03-15T18:30");
  EXPECT_EQ(again.grid, first.grid);
  bool differs = false;
  for (const char* date : {"2024-03-16T10:00", "2024-04-02T10:00", "2025-01-09T10:00"})
    differs = differs || Sample(date).grid != first.grid;
  EXPECT_TRUE(differs) << "other dates, other stock";
}

}  // namespace

namespace {

using namespace gamerun;

// The crystal merchant's first day: its free crystal first in the top row (grid 92 x 27).
TEST(ShopSampleRun, ASlotAndItsBuyButtonBuyWhatThePlayerCanPayAndNothingElse) {
  TempDir dir;
  const fs::path input = dir.path / "input.txt";
  std::ofstream(input) << "150 pointer 40 4 1\n152 pointer 40 4 0\n200 key down Return\n201 key up Return\n";
  const HeadlessRun free = RunHeadless("--shop-sample zorid_shop --date 2024-03-15T10:00 --frames 240 --trace-items --input " +
                                       Quote(input));
  ASSERT_EQ(free.exitCode, 0) << free.log;
  EXPECT_NE(free.out.find("item added: ki_crystal 1"), std::string::npos) << free.out << free.grid;
  EXPECT_NE(free.grid.find("SOLD"), std::string::npos) << "the day's one crystal is taken\n" << free.grid;
  // The gate shop's second slot of the first row costs ki that a new hero does not have.
  std::ofstream(input) << "150 pointer 56 12 1\n152 pointer 56 12 0\n200 key down Return\n201 key up Return\n";
  const HeadlessRun poor = RunHeadless("--shop-sample mushroom_shop --date 2024-03-15T10:00 --frames 240 --trace-items --input " +
                                       Quote(input));
  ASSERT_EQ(poor.exitCode, 0) << poor.log;
  EXPECT_EQ(poor.out.find("item added: "), std::string::npos) << poor.out;
  EXPECT_NE(poor.grid.find("Buy"), std::string::npos) << "the dialog stays open\n" << poor.grid;
}

}  // namespace
