// Analytics events. There is no analytics service on this desktop; the calls record nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

namespace glyphrun {

namespace Data {
struct Quest;
}

class AnalyticsMacros {
 public:
  static void QuestStarted(std::u16string_view /*questId*/, int32_t /*questLevel*/) {}
  static void LogoInit() {}
  // The river crossing's walk to the canoe (day: the local day's ticks); once a day of a run.
  static void CrossVirovovaRiver(int64_t day) {
    if (crossVirovovaRiverDay == day) return;
    crossVirovovaRiverDay = day;
    ++crossVirovovaRiverSent;
  }
  static inline int64_t crossVirovovaRiverDay = -1;
  static inline int32_t crossVirovovaRiverSent = 0;
  static void LevelUp(int32_t /*newLevel*/) {}
  static void MainMenuInit() {}
  static void TrackStartup() {}
  static void SawCredits() {}
  // "community_chat_button": the credits' chat slide's button was pressed.
  static void CommunityChatButton() {}
  static void QuestCompleted(std::u16string_view /*questId*/, int32_t /*questLevel*/, int32_t /*time*/,
                             int32_t /*simpPower*/, int32_t /*quasiNormTime*/) {}
  static void Died(std::u16string_view /*questId*/, int32_t /*questLevel*/,
                   std::u16string_view /*killedBy*/) {}
  static void ShopOpened() {}
  static void LanguageScreenSeen() {}
  static void LanguageSelected(std::u16string_view /*languageId*/) {}
  static void MainMenuPlayPressed() {}
  static void HourglassActivated() {}
  static void LocationLeaderboardOpen() {}
  static void LocationLeaderboardFirstOpen() {}
  static void SightstoneUsed(const std::shared_ptr<Data::Quest>& /*quest*/,
                             std::u16string_view /*characterId*/) {}
  // The gate screen's first showing is sent once a run of the game; every opening is sent.
  static void ExamineBronzeGate() { examineBronzeGateSent = true; }
  static void BronzeGateOpened() { ++bronzeGateOpenedCount; }
  static inline bool examineBronzeGateSent = false;
  static inline int32_t bronzeGateOpenedCount = 0;
  static void PlaySkullGame() {}
  static void SkullGameTreasure() {}
  // The ranting tree's first approach; sent once a run of the game (remembered as sent).
  static void ApproachedGilbert() { approachedGilbertSent = true; }
  static inline bool approachedGilbertSent = false;
};

}  // namespace glyphrun
