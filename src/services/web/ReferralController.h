// Friends' referral keys through the web service's "ref/" path: whether the system is on,
// the player's own key and how often friends redeemed it (the quest board's referral quest),
// redeeming a friend's key at the crypt's skull game, and the skull's two dialogue flags.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "services/web/ReferralDataModel.h"

namespace glyphrun {

class TreasureItem;

class ReferralController : public engine::Component, public engine::Singleton<ReferralController> {
 public:
  using EnabledCallback = std::function<void(bool enabled)>;
  using KeyCallback = std::function<void(const std::optional<std::u16string>& key, int32_t redeemCount)>;
  using RedeemCallback = std::function<void(bool success, const std::u16string& friendName)>;

  static constexpr std::u16string_view DEFAULT_HERO_NAME = u"simple one";
  static constexpr double ENABLED_THROTTLE_SECONDS = 1200;
  static constexpr double UPDATE_THROTTLE_SECONDS = 10;
  static constexpr double HEARTBEAT_THROTTLE_SECONDS = 86400;
  static constexpr size_t LAST_KEYS_KEPT = 5;
  // A friend's name as the service sends it is cut to this many characters.
  static constexpr size_t FRIEND_NAME_MAX = 24;

  [[nodiscard]] static ReferralController* singleton() { return instance(); }

  void ReadFields(const engine::TemplateFields& fields) override;

  void IsSystemEnabled(EnabledCallback callback);
  void UnlockReferralQuest();
  void UpdateReferralQuestData();
  void GetKey(KeyCallback callback);
  void RedeemKey(std::u16string_view referralKey, RedeemCallback callback);
  void ReportCurrentRedeemTransactionComplete();
  [[nodiscard]] bool CanRedeem() const;
  [[nodiscard]] bool HasTreasureToCollect() const { return data && data->HasTreasureToCollect(); }
  // Counts one collected treasure and makes it (null without the item factories).
  TreasureItem* CollectOneTreasureReward();
  void SendHeartbeat();
  [[nodiscard]] static std::optional<std::u16string> GetSaveFileId();
  [[nodiscard]] static std::u16string GetHeroName();

  // The keys of the custom-quests section.
  void Serialize() const;
  void Parse(std::u16string_view sectionText);
  void ClearProgress();
  // Friend names and other service texts, made safe to show and to save.
  [[nodiscard]] static std::u16string CleanServiceText(std::u16string_view text);

  // Template values shared with the service, never logged.
  std::u16string inputSalt;
  std::u16string outputSalt;

  std::optional<ReferralDataModel> data;
  bool hasSeenScottyQuestion = false;
  bool scottyExplainsExhaustion = true;
  std::optional<std::u16string> currentRedeemingKey;
  std::optional<std::vector<std::u16string>> lastRedeemedKeys;
  int32_t totalRedeemedKeys = 0;
  engine::Event<const ReferralDataModel*> OnReferralDataChanged;

  double lastTime_Update = 0;
  double lastTime_IsSystemEnabled = 0;
  double lastTime_SendHeartbeat = 0;
  bool lastValue_IsSystemEnabled = false;

 private:
  [[nodiscard]] static double Now();
  [[nodiscard]] static bool HeroHasName() { return GetHeroName() != DEFAULT_HERO_NAME; }
  void Send(std::string_view endpoint, const class WebForm& form,
            std::function<void(bool ok, const std::u16string& reply)> done);
};

}  // namespace glyphrun
