// Hash, score and name of a mock leaderboard rank.
#include "services/leaderboards/MockLeaderboardData.h"

#include <cmath>

#include "engine/Text.h"
#include "services/leaderboards/NameGenerator.h"

namespace glyphrun {

// Derives the mock rows from the rank alone, so a rank gives the same row each time. A name comes
// from hashing the rank's decimal text and handing the result to NameGenerator.
uint64_t MockLeaderboardData::CalculateHash(std::u16string_view read) {
  uint64_t h = 3074457345618258791ull;
  for (char16_t c : read) h = (h + c) * 3074457345618258799ull;
  return h;
}

std::u16string MockLeaderboardData::GenerateSaveId(int32_t rank) {
  return u"testpid" + engine::Utf8ToUtf16(std::to_string(rank));
}

// Rank 1 has exponent 0 and scores 187; rank 51 has exponent -1 and scores 68.
int32_t MockLeaderboardData::GenerateScore(int32_t rank) {
  const float exponent = (1.0f - static_cast<float>(rank)) / 50.0f;
  return static_cast<int32_t>(std::floor(187.0f * std::exp(exponent)));
}

std::u16string MockLeaderboardData::GenerateName(int32_t rank) {
  if (rank == MY_RANK) return std::u16string(MY_NAME);
  return NameGenerator::GenerateName(CalculateHash(engine::Utf8ToUtf16(std::to_string(rank))));
}

}  // namespace glyphrun
