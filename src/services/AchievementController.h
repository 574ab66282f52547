// The platform's achievements. There is no achievement service on this desktop; the reports
// change nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/KeptSection.h"
#include "foundation/records/Resource.h"

namespace glyphrun {

namespace Data {
struct Quest;
}
class Character;
class Item;

// Its section of the progress data is written back as it was read, until it keeps its own.
class AchievementController : public KeptSection {
 public:
  [[nodiscard]] static AchievementController& singleton() {
    static AchievementController controller;
    return controller;
  }
  void ReportLocationStartedManually(const std::shared_ptr<Data::Quest>& /*quest*/) {}
  void ReportLocationPausedManually() {}
  void ReportMaxPlayerLevelReached() {}
  void ReportOuroborosTriggered(const std::shared_ptr<Data::Quest>& /*quest*/) {}
  void ReportEquipmentChanged() {}
  void ReportRuneweaveUnlockFound() {}
  void ReportItemAcquired(const Item& /*item*/) {}
  void ReportFissureStoneUsed() {}
  void ReportInstaKilledFoe(const Character& /*actor*/) {}
  // A potion of some kind was drunk.
  void ReportPotionUsed(const Item& /*potion*/) {}
  void ReportResourceChanged(Data::Resource /*resource*/, int64_t /*newAmount*/) {}
  void ReportRuneweaveChanged() {}
  void ReportImportTyped() {}
  // The special stones, each when it is used.
  void ReportSightStoneUsed() {}
  void ReportZidaRaderUsed() {}
  void ReportStarStoneUsed() {}
  void ReportOuroborosHealed() {}
  void ReportMoondialUsed() {}
  void ReportQuestStoneUsed() {}
  void ReportTriskelionStoneUsed() {}
  // A triskelion fusion, reported by the item it made.
  void ReportEnchantmentUpgraded(const Item* /*resultPrimaryItem*/) {}
  void ReportKiStoneUsed() {}
  void ReportXPStoneUsed() {}
  // Every released recipe of the craft book was crafted; said at each opening that finds it so.
  void ReportAllCraftRecipiesDiscovered() {}
  // The guide at the plateau's end gave a tip.
  void ReportDysangelosHelped() {}
  // One more skull game won at the crypt's gate.
  void ReportSkullGameCompleted() { ++skullGamesReported; }
  int skullGamesReported = 0;
  // Counted, so the editor's copy check can be seen to report once.
  void ReportRuneweaveCopiedAll() { ++copiedAllReports; }
  int copiedAllReports = 0;

  // The temple's serpent was beaten; counted, so a fight can be seen to report it.
  void ReportNagarajaDefeated() { ++nagarajaDefeatsReported; }
  int nagarajaDefeatsReported = 0;
  // The ranting tree let the hero pass without being unmade.
  void ReportPassingRantingTreeWithoutUnmaking() { ++rantingTreePassedReports; }
  int rantingTreePassedReports = 0;
  // The bosses of the caves, the forest and the crypt, each counted when it falls.
  void ReportBoleshDefeated() { ++spiderDefeatsReported; }
  void ReportAngryShroomDefeated() { ++shroomDefeatsReported; }
  void ReportPallasDefeated() { ++pallasDefeatsReported; }
  int spiderDefeatsReported = 0;
  int shroomDefeatsReported = 0;
  int pallasDefeatsReported = 0;
  // The mine's guardian and the valley's talking boss, each counted when it falls.
  void ReportGuardianDefeated() { ++guardianDefeatsReported; }
  void ReportXyloDefeated() { ++xyloDefeatsReported; }
  int guardianDefeatsReported = 0;
  int xyloDefeatsReported = 0;
  // The final boss's perfected form was beaten, at its defeat's 112th tic.
  void ReportDysangelosDefeated() { ++dysangelosDefeatsReported; }
  int dysangelosDefeatsReported = 0;
  // The ridge's Yeti fell; the crypt's mirror boss killed a hero who unmade it under its mirror.
  void ReportHrimnirDefeated() { ++yetiDefeatsReported; }
  void ReportSelfUnmakeMirror() { ++selfUnmakeMirrorReports; }
  int yetiDefeatsReported = 0;
  int selfUnmakeMirrorReports = 0;
};

}  // namespace glyphrun
