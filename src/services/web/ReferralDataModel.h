// The player's referral record as the referral service gives it: the code to hand to friends
// and how many friends have redeemed it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace glyphrun {

struct ReferralDataModel {
  std::optional<std::u16string> referralKey;
  int32_t redemptionCount = 0;
};

}  // namespace glyphrun
