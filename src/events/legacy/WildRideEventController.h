// "wild_ride": opened by its epic quest, then pick-pocket gains, evaded boss bullets under the
// pick-pocket debuff, runestones of new elements stolen, and quick scripted skeleton-arm kills.
#pragma once

#include "engine/Event.h"
#include "events/legacy/PartedEventController.h"
#include "items/ItemData.h"

namespace glyphrun {

class Character;
struct Damage;

class Bullet;

class WildRideEventController : public PartedEventController,
                                public LazyEventSingleton<WildRideEventController> {
 public:
  WildRideEventController();

  [[nodiscard]] std::u16string GetEventId() const override { return u"wild_ride"; }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return {15, 0, 10, 0, 5, 0, 0, 500};
  }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"treasure_delta_no_rainbow"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override { return u"tid_info_wild_ride_title"; }
  void IncreaseRarityBonus() override { StepBonus({{1, 3, 2}, {3, 5, 3}, {5, 8, 4}, {8, 11, 5}}); }

  void HandleBoardQuestCompleted(std::u16string_view customQuestId) override;
  void ReportPickPocketGained();
  void HandleEvaded(Character* actor, Bullet* bullet);
  // A stolen runestone counts once per element: vigor, aether, fire and ice have their bits.
  void ReportRunestoneStolen(ItemData::Element element);
  void HandleDied(Character* actor, const Damage* damage) override;
  // The element's bit in "custom_progress_mask"; 0 for the elements without one.
  [[nodiscard]] static int32_t ElementBit(ItemData::Element element);

 private:
  engine::ScopedSubscription evaded_;
};

}  // namespace glyphrun
