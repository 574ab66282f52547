// Turns moments of play into unlocks of the platform's achievements: each report applies its
// threshold or condition, keeps the counters some achievements need in the "achievements"
// section of the progress data, and asks the store to unlock the type, once per run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Singleton.h"
#include "foundation/records/Resource.h"
#include "services/platform/AchievementStore.h"
#include "services/platform/AchievementType.h"

namespace glyphrun {

namespace Data {
struct Quest;
}
class Character;
class Item;
class Potion;

class AchievementController : public engine::Component, public engine::Singleton<AchievementController> {
 public:
  using Type = AchievementType;

  // The scene's controller; where the scene has none (a test that builds no start-up) a
  // detached one that keeps counters and completes nothing, without a word.
  [[nodiscard]] static AchievementController& singleton();
  static void ResetDetachedForTests();

  // The shipped controller takes its store at once, so no report of the run finds none.
  void Awake() override;
  // Tests: another store (a double); null leaves the controller without one.
  void SetStore(std::unique_ptr<AAchievementStore> store);
  [[nodiscard]] AAchievementStore* achievementStore() const { return store_.get(); }

  // ---- Reports.
  void ReportSightStoneUsed();
  void ReportStarStoneUsed();
  void ReportKiStoneUsed();
  void ReportXPStoneUsed();
  void ReportOuroborosHealed();
  void ReportQuestStoneUsed();
  void ReportFissureStoneUsed();
  void ReportTriskelionStoneUsed();
  void ReportZidaRaderUsed();
  void ReportMoondialUsed();
  void ReportPassingRantingTreeWithoutUnmaking();
  void ReportDysangelosHelped();
  void ReportAllCraftRecipiesDiscovered();
  void ReportSkullGameCompleted();
  void ReportRuneweaveChanged();
  void ReportRuneweaveCopiedAll();
  void ReportEquipmentChanged();
  void ReportLocationPausedManually();
  void ReportOneShopItemCleared();
  void ReportShopCleared();
  void ReportItemMutated();
  void ReportMaxPlayerLevelReached();
  void ReportImportTyped();
  void ReportAllEpicQuestsCompleted();
  void ReportSelfUnmakeMirror();
  // The anvil's outcome (1 fused, 2 boosted; others ignored) and the item it made.
  void ReportCraftedOnAnvil(int32_t outcome, const Item* resultingItem);
  // The bosses: at a running level of 5 or more (the final boss at any level).
  void ReportXyloDefeated();
  void ReportBoleshDefeated();
  void ReportAngryShroomDefeated();
  void ReportPallasDefeated();
  void ReportGuardianDefeated();
  void ReportHrimnirDefeated();
  void ReportNagarajaDefeated();
  void ReportDysangelosDefeated();
  void ReportLocationCompleted(const Data::Quest* quest);
  void ReportResourceChanged(Data::Resource resource, int64_t newAmount);
  void ReportItemAcquired(const Item& item);
  // A triskelion fusion, reported by the item it made.
  void ReportEnchantmentUpgraded(const Item* resultPrimaryItem);
  void ReportPotionUsed(const Potion& potion);
  void ReportLocationStartedManually(const std::shared_ptr<Data::Quest>& quest);
  void ReportOuroborosTriggered(const std::shared_ptr<Data::Quest>& quest);
  void ReportInstaKilledFoe(const Character& character);

  void HandleCharacterGoingToTakeDamage(const Character& c);
  void HandleCharacterTookDamage(const Character& c);
  void HandleCharacterDied(const Character& c, int32_t reason);

  // ---- The "achievements" section.
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(const std::optional<std::u16string>& sjson);
  void ClearProgress();

  [[nodiscard]] bool Wants(Type type) const;
  void CompleteIfNeeded(Type type);
  int32_t IncreaseCounter(const std::u16string& key);

  static inline const std::vector<std::u16string> counterKeys = {u"ITEMS_CRAFTED", u"FOES_DEFEATED", u"SKULL_GAMES",
                                                                 u"RUNEWEAVE_KEYS", u"TRISKELION_USED"};
  std::map<std::u16string, int32_t> counters;
  std::vector<std::u16string> potionsUsed;
  float lastArmor = -1;
  std::optional<std::u16string> oneShootBossContender;
  int32_t afkLoopCounter = 0;
  engine::DateTime afkStartTime = engine::DateTime::MinValue();
  // Names of the types completed since the game started; neither saved nor cleared.
  static inline std::set<std::u16string> _wants;

  // How often each boss report and a few others arrived (whatever they completed).
  int skullGamesReported = 0;
  int copiedAllReports = 0;
  int nagarajaDefeatsReported = 0;
  int rantingTreePassedReports = 0;
  int spiderDefeatsReported = 0;
  int shroomDefeatsReported = 0;
  int pallasDefeatsReported = 0;
  int guardianDefeatsReported = 0;
  int xyloDefeatsReported = 0;
  int dysangelosDefeatsReported = 0;
  int yetiDefeatsReported = 0;
  int selfUnmakeMirrorReports = 0;

 private:
  void ReportBoss(Type type, bool anyLevel);
  bool attached_ = false;
  std::unique_ptr<AAchievementStore> store_;
};

}  // namespace glyphrun
