// One operation per moment of play: each names its analytics event, adds its parameters and,
// for some, sends at most once per calendar day (remembered in memory for the run).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace glyphrun {

namespace Data {
struct Quest;
}
class Item;

class AnalyticsMacros {
 public:
  // What the events tell of the game, asked of higher floors through slots the start-up
  // fills; unfilled, each reads 0 (or empty).
  static inline std::function<int32_t()> saveFileCount;
  static inline std::function<int32_t()> playerLevel;
  static inline std::function<int32_t()> totalLocationStars;
  static inline std::function<int32_t()> skullGameCount;
  static inline std::function<std::u16string()> systemLanguage;

  // ---- Without parameters.
  static void LogoInit();
  static void MainMenuInit();
  static void MainMenuPlayPressed();
  // "community_chat_button": the credits' chat slide's button was pressed.
  static void CommunityChatButton();
  static void FirstInteraction();
  static void IntroCollecting();
  static void IntroSightStone();
  static void IntroStarStone();
  static void IntroKiStone();
  static void IntroXPStone();
  static void IntroOuroboros();
  static void IntroQuestStone();
  static void IntroFissureStone();
  static void IntroTriskelion();
  static void IntroZidaRader();
  static void IntroMoondial();
  static void BronzeGateOpened();
  static void DailyQuestsUnlocked();
  static void DailyQuestComplete();
  static void DailyQuestRewardCollected();
  static void EpicQuestUnlocked();
  static void WeeklyQuestCompleted();
  static void WeeklyQuestRewardCollected();
  static void ReferralQuestUnlocked();
  static void ReferralQuestReward();
  static void ShopOpened();
  static void PressedDiscordButton();
  static void WatchedMushroomShop();
  static void OfferedTreasureUpgrade();
  static void WatchedTreasureUpgrade();
  static void WatchedFastForward();
  static void FailedToShowAd();
  static void WatchedRepeatCraft();
  static void WatchedRepeatSplit();
  static void LocationLeaderboardFirstOpen();
  static void LocationLeaderboardOpen();
  static void LocationLeaderboardSubmitOk();
  static void LocationLeaderboardSubmitCancel();
  static void HourglassActivated();
  // Only the dirty sword's equipping is sent.
  static void ItemEquipped(const Item& item, std::u16string_view hand);

  // ---- With parameters.
  static void LanguageScreenSeen();
  static void LanguageSelected(std::u16string_view languageId);
  static void FtueDot();
  static void ReferralKeyRedeemed();
  static void QuestCompleted(std::u16string_view questId, int32_t questLevel, int32_t time, int32_t simpPower,
                             int32_t quasiNormTime);

  // ---- Once per calendar day.
  static void CrossVirovovaRiver();
  static void ExamineBronzeGate();
  static void PlaySkullGame();
  static void SkullGameTreasure();
  static void BrewPotion();
  static void ApproachedGilbert();
  static void FirstEnemyEngaged();
  static void EpicQuestStarted(std::u16string_view questId);
  static void EpicQuestCompleted(std::u16string_view questId);
  static void QuestStarted(std::u16string_view questId, int32_t questLevel);

  // ---- Sent nowhere: the callers call them, nothing listens.
  static void Died(std::u16string_view /*questId*/, int32_t /*questLevel*/, std::u16string_view /*killedBy*/) {}
  static void SightstoneUsed(const std::shared_ptr<Data::Quest>& /*quest*/, std::u16string_view /*enemyId*/) {}
  static void ItemCrafted() {}
  static void ItemCraftFailed() {}
  static void LevelUp(int32_t /*newLevel*/) {}
  static void OpenTreasure() {}
  static void ItemDetails() {}
  static void SawCredits() {}
  static void RestartProgress() {}
  static void TrackStartup() {}

  // The key's last day is today's local date.
  [[nodiscard]] static bool HasSubmitted(const std::string& submissionKey);
  static void MarkSubmitted(const std::string& submissionKey);
  // The running build's version as one number.
  [[nodiscard]] static int32_t GameVersion();
  static void ResetForTests();

  // Keyed by the whole local date, so a key sent on the 5th is sent again on the 5th of the
  // next month.
  static inline std::map<std::string, engine::DateTime> submissionsDict;

 private:
  // Sends the event named by the key, unless it was sent today.
  static bool SendOncePerDay(const std::string& key);
};

}  // namespace glyphrun
