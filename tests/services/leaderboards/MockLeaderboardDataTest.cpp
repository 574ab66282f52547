// The mock leaderboard: the hash, the scores in single precision and the names by rank, with
// the tables' named slots and the 13-character cut.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Text.h"
#include "services/leaderboards/MockLeaderboardData.h"
#include "services/leaderboards/NameGenerator.h"

namespace glyphrun {
namespace {

// Rank 262 is the last to score, with 1, and from 263 on the score stays at 0 instead of turning
// negative. Ranks 0 and -1 are no real places but still follow the curve, with 190 and 194. Single
// precision matters, since another rounding could shift a score by one.
TEST(MockLeaderboardDataTest, ScoresFallWithRankAndReachZeroAt263) {
  struct Case {
    int rank, score;
  };
  for (const Case c : {Case{1, 187}, Case{2, 183}, Case{3, 179}, Case{10, 156}, Case{41, 84}, Case{100, 25},
                       Case{200, 3}, Case{500, 0}, Case{0, 190}, Case{-1, 194}, Case{262, 1}, Case{263, 0}}) {
    EXPECT_EQ(MockLeaderboardData::GenerateScore(c.rank), c.score) << "rank " << c.rank;
  }
}

TEST(MockLeaderboardDataTest, RanksPickTheirSlotsAndTheOwnPlayerSitsAt41) {
  const auto& a = NameGenerator::NAMES_A();
  const auto& b = NameGenerator::NAMES_B();
  // The sizes are the divisors that pick the slots, so one word added or removed would rename
  // nearly all ranks; there is no point in going on if they differ.
  ASSERT_EQ(a.size(), 1347u);
  ASSERT_EQ(b.size(), 446u);
  struct Case {
    int rank;
    size_t adjective, animal;
    const char16_t* name;
  };
  for (const Case c : {Case{2, 487, 41, u"GrubbyBird"}, Case{3, 367, 12, u"FastAnt"},
                       Case{1, 732, 70, u"MonthlyCaterp"}, Case{0, 978, 315, u"ScornfulQuail"}}) {
    // The hash is taken over the rank's decimal digits as text, not over the number.
    const uint64_t h = MockLeaderboardData::CalculateHash(engine::Utf8ToUtf16(std::to_string(c.rank)));
    // The upper 32 bits choose the adjective and the lower 32 bits the animal, each modulo the
    // size of its table.
    EXPECT_EQ((h >> 32) % a.size(), c.adjective) << "rank " << c.rank;
    EXPECT_EQ((h & 0xFFFFFFFFu) % b.size(), c.animal) << "rank " << c.rank;
    EXPECT_EQ(MockLeaderboardData::GenerateName(c.rank), c.name) << "rank " << c.rank;
  }
  // Rank 41 is the local player's place: its name bypasses the tables, while its score follows the
  // same curve as the others.
  EXPECT_EQ(MockLeaderboardData::GenerateName(41), u"tamrik");
  EXPECT_EQ(MockLeaderboardData::GenerateSaveId(41), u"testpid41");
  EXPECT_EQ(MockLeaderboardData::GenerateScore(41), 84);
  EXPECT_EQ(MockLeaderboardData::CalculateHash(u""), 3074457345618258791ull);
  // Thirteen characters stay whole ("ScornfulQuail"), fourteen lose the last one.
  EXPECT_EQ(NameGenerator::GenerateName((uint64_t{978} << 32) | 315), u"ScornfulQuail");
  EXPECT_EQ(NameGenerator::GenerateName((uint64_t{487} << 32) | 1), u"GrubbyAardwol");
}

TEST(MockLeaderboardDataTest, TheTablesKeepTheirShapes) {
  const auto& a = NameGenerator::NAMES_A();
  const auto& b = NameGenerator::NAMES_B();
  EXPECT_EQ(a[0], u"Abandoned");
  EXPECT_EQ(a[3], u"Adorable");
  // Repeated words are part of the table. Removing one would move the later slots and change the
  // divisor, and with them the generated names.
  EXPECT_EQ(a[19], u"Adorable");
  EXPECT_EQ(a[1166], u"Tremendous");
  EXPECT_EQ(a[1169], u"Tremendous");
  EXPECT_EQ(a.back(), u"Zigzag");
  EXPECT_EQ(b[2], u"AfricanBuffalo");
  EXPECT_EQ(b.back(), u"Zebra");
  size_t longest = 0;
  for (const std::u16string& w : a) longest = std::max(longest, w.size());
  // The longest words have 15 and 19 characters, up to 34 together, so the cut to 13 is needed for
  // many pairs.
  EXPECT_EQ(longest, 15u);
  longest = 0;
  for (const std::u16string& w : b) longest = std::max(longest, w.size());
  EXPECT_EQ(longest, 19u);
}

}  // namespace
}  // namespace glyphrun
