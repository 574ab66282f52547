// Records the location run in progress. A run at a level that is a non-zero multiple of 5 is
// announced to the leaderboard server when it starts, submitted when its boss falls and beats
// the recorded time, and summed up on a card in the toast queue; leaving the location before
// the boss cancels the announced run. The run's gear power is also what scripts read.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "actors/Character.h"
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "services/leaderboards/LeaderboardRecords.h"

namespace glyphrun {

class Enemy;
class RunSummaryCard;
class Weapon;
struct Damage;
namespace Data {
struct Quest;
}

class LatestRunController : public engine::Component, public engine::Singleton<LatestRunController> {
 public:
  using Standing = std::shared_ptr<LeaderboardLocationSubmitResponseData>;
  static constexpr float TOAST_SECONDS = 8;

  static inline engine::Handle<RunSummaryCard> summaryCard;
  static inline std::u16string questName;
  static inline std::u16string questId;
  static inline int32_t level = 0;
  static inline int32_t timeToPlay = 0;
  static inline std::vector<engine::Handle<Weapon>> weaponsUsed;
  static inline int32_t damageDealt = 0;
  static inline int32_t damageTaken = 0;
  static inline int32_t healingTaken = 0;
  static inline int32_t power = 0;
  static inline int32_t health = 0;
  static inline bool questRunning = false;
  static inline Standing previousRun;
  static inline std::map<std::u16string, Standing, std::less<>> cache;

  // The card's template.
  std::string summaryCardPrefab;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The machine's end-of-run event may come after this controller.
  void Update() override;
  void OnDestroy() override;

  // The gear points of every weapon of the latest recorded list; 0 without one.
  [[nodiscard]] static int32_t CalculateRunGearPower();
  [[nodiscard]] static bool IsLeaderboardRun();
  [[nodiscard]] static std::u16string LeaderboardId(std::u16string_view questId, int32_t level);
  static void ResetRun();
  static void SubmitLeaderboardStats(std::u16string_view questId, int32_t questLevel, int32_t frames,
                                     int32_t power, int32_t damageDealt, int32_t health,
                                     std::function<void(Standing)> callback);
  // Tests: everything class-wide back to a fresh start, the cache included.
  static void ResetForTests();

  void HandleQuestStarting(const std::shared_ptr<Data::Quest>& quest);
  void HandleBossDefeated(Enemy* foe, Character::DeathReason reason, const Damage* damage);
  void HandleCharacterEquippedWeapon(Character* character, Weapon* weapon);
  void HandleEndQuest();
  void HandleCharacterTookDamage(Character* character, const Damage& damage);
  void HandleCharacterWasHealed(Character* character, const Damage& damage);
  void HandleStatsSubmittedResponse(const Standing& data);

 private:
  void DisplayToast(const LeaderboardLocationSubmitResponseData& data);
  void DisplayFailureToast(const LeaderboardLocationSubmitResponseData& data);
  void ShowCard();
  bool endQuestSubscribed_ = false;
};

}  // namespace glyphrun
