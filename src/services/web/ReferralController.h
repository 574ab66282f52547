// Friends' referral codes. There is no referral service on this desktop: the system answers
// "off" at once, nothing can be redeemed, and the gate skull never asks for a code. Tests put
// a double in `systemEnabledAnswer` and `redeemer` to play the other answers.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "services/web/ReferralDataModel.h"

namespace glyphrun {

class ReferralController {
 public:
  using EnabledCallback = std::function<void(bool enabled)>;
  using RedeemCallback = std::function<void(bool success, const std::u16string& friendName)>;

  // Saved with the quest board's section once the service exists; read and cleared by the gate.
  static inline bool hasSeenScottyQuestion = false;
  static inline bool scottyExplainsExhaustion = false;

  // The answer to IsSystemEnabled; none: the system is off.
  static inline std::function<bool()> systemEnabledAnswer;
  // The answer to RedeemKey; none: every code fails.
  static inline std::function<void(std::u16string_view key, const RedeemCallback& done)> redeemer;
  static inline std::function<bool()> canRedeem;
  // The player's referral data; none until it has been loaded (no service loads it here).
  static inline std::optional<ReferralDataModel> data;
  // Raised whenever the referral data is loaded or refreshed.
  static inline engine::Event<const ReferralDataModel&> OnReferralDataChanged;

  static void IsSystemEnabled(const EnabledCallback& callback) {
    if (callback) callback(systemEnabledAnswer ? systemEnabledAnswer() : false);
  }
  [[nodiscard]] static bool CanRedeem() { return canRedeem ? canRedeem() : false; }
  static void RedeemKey(std::u16string_view referralKey, const RedeemCallback& callback) {
    if (redeemer) {
      redeemer(referralKey, callback);
    } else if (callback) {
      callback(false, u"");
    }
  }
  static void ReportCurrentRedeemTransactionComplete() {}
  static void Reset() {
    hasSeenScottyQuestion = false;
    scottyExplainsExhaustion = false;
    systemEnabledAnswer = nullptr;
    redeemer = nullptr;
    canRedeem = nullptr;
    data.reset();
  }
};

}  // namespace glyphrun
