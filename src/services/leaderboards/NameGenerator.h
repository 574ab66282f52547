// Made-up player names for leaderboards without a server: an adjective and an animal picked
// by a 64-bit seed, at most 13 characters.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glyphrun {

class NameGenerator {
 public:
  static constexpr size_t MAX_LENGTH = 13;
  // 1,347 capitalised adjectives (a few twice) and 446 animals in upper camel case.
  [[nodiscard]] static const std::vector<std::u16string>& NAMES_A();
  [[nodiscard]] static const std::vector<std::u16string>& NAMES_B();
  // The adjective by the seed's high 32 bits, the animal by its low 32 bits.
  [[nodiscard]] static std::u16string GenerateName(uint64_t seed);
};

}  // namespace glyphrun
