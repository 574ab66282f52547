// "titan_trial_2": opened by its epic quest, then spider bosses slain by the blade, smites
// gained just after a scripted activation of the blade, and smite damage, part by part.
#pragma once

#include <vector>

#include "engine/Event.h"
#include "events/legacy/PartedEventController.h"

namespace glyphrun {

class Character;
struct Damage;

class BladeOfGodEventController : public PartedEventController,
                                  public LazyEventSingleton<BladeOfGodEventController> {
 public:
  BladeOfGodEventController();

  [[nodiscard]] std::u16string GetEventId() const override { return u"titan_trial_2"; }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return {10, 0, 0, 35, 0, 1000, 0, 1000000, 0, 3000000};
  }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"treasure_delta_no_rainbow"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override { return u"tid_info_titanic_title"; }
  void IncreaseRarityBonus() override {
    StepBonus({{1, 4, 2}, {4, 6, 3}, {6, 8, 4}, {8, 10, 5}, {10, 11, 6}});
  }
  [[nodiscard]] std::vector<std::u16string> GetUniqueFoeNames() const { return {}; }
  void ReportEnemyKilledWithBladeSuperAttack() {}
  void ClearAdditionalProgressMemory() {}

  void HandleBoardQuestCompleted(std::u16string_view customQuestId) override;
  void HandleDied(Character* actor, const Damage* damage) override;
  void HandleSmitesGained(int32_t count);
  void HandleSmiteDamage(const Damage& damage, int32_t hitpointsBefore);

 private:
  engine::ScopedSubscription smites_, smiteDamage_;
};

}  // namespace glyphrun
