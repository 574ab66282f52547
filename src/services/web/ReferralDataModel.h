// The player's own referral quest: the key, how often friends redeemed it, the treasures it
// earned and collected, and when it expires.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace glyphrun {

struct ReferralDataModel {
  static constexpr std::array<int32_t, 6> REDEMPTION_THRESHOLDS = {1, 2, 3, 5, 7, 10};
  static constexpr std::array<int32_t, 4> EXPIRATION_DAYS = {7, 10, 14, 21};

  std::u16string referralKey;
  engine::DateTime expiration;
  engine::DateTime lastHeartbeat;
  int32_t redemptionCount = 0;
  int32_t totalTreasureCount = 0;
  int32_t collectedTreasureCount = 0;
  bool isNewQuestRow = false;
  int32_t progressValue = 0;
  int32_t progressGoal = 1;

  [[nodiscard]] bool HasTreasureToCollect() const { return collectedTreasureCount < totalTreasureCount; }
  [[nodiscard]] bool HasExpired() const;
  void UpdateProgressValues();
  void UpdateExpirationDate();
  void Refresh();

  // "e", "h", "t", "n"; the key and the counts come from the service again.
  [[nodiscard]] static ReferralDataModel FromString(std::u16string_view text);
  [[nodiscard]] std::u16string ToString() const;
};

}  // namespace glyphrun
