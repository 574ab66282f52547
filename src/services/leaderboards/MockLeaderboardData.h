// The rows of a leaderboard made up without a server: a save id, a score and a name for each
// rank, with the own player at a fixed rank. Nothing in the game shows them yet.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphrun {

class MockLeaderboardData {
 public:
  static constexpr std::u16string_view MY_NAME = u"tamrik";
  static constexpr int32_t MY_RANK = 41;

  // Over the text's UTF-16 units, wrapping at 64 bits.
  [[nodiscard]] static uint64_t CalculateHash(std::u16string_view read);
  [[nodiscard]] static std::u16string GenerateSaveId(int32_t rank);
  // floor(187 e^((1 - rank) / 50)) in single precision.
  [[nodiscard]] static int32_t GenerateScore(int32_t rank);
  [[nodiscard]] static std::u16string GenerateName(int32_t rank);
};

}  // namespace glyphrun
