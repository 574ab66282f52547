// "heavy_hammer": one kind of play per part, each part's handlers subscribed while it runs;
// the bonus steps by part and then moves the part on.
#pragma once

#include "engine/Event.h"
#include "engine/Handle.h"
#include "events/legacy/BaseEventController.h"

namespace glyphrun {

class Character;

class HeavyHammerEventController : public BaseEventController,
                                   public LazyEventSingleton<HeavyHammerEventController> {
 public:
  // Real time of the remembered hit (part 1) or of the scripted activation (part 4).
  double realtime = -1000;
  int32_t abilityKillsRemaining = 0;
  engine::Handle<Character> bossTracked;
  float fatiguePercent = 0;
  float f_armorReduced = 0;

  [[nodiscard]] std::u16string GetEventId() const override { return u"heavy_hammer"; }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return {3, 0, 10, 0, 0, 10, 0, 1, 0, 100000};
  }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return u"treasure_3"; }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override { return u"tid_info_hammer_title"; }
  static constexpr std::u16string_view SIGNATURE = u"HAMMERTIME";

  [[nodiscard]] Item* GetRewardItem() override { return CardItemHoldingSword(); }
  // By part: 0 to 3 (with the starting reward), 1 to 6, 2 to 8, 3 to 10, 4 to 12; then the
  // next part.
  void IncreaseRarityBonus() override;
  // A rare chest signed "HAMMERTIME": the shiny items for the bonus at item level 32 and as many
  // ki crystals as the bonus.
  void ProcessReward() override;
  // Unless the event's reward was received: the best hammer (or a new one) signed and golden,
  // with the golden hammer skin, or a gold chest when the skin is owned already.
  void GiveStartingReward();
  void HandlePartStarted(int32_t startedPart) override;
  void HandlePartEnded(int32_t endedPart) override;

  // Part 1: a hammer hit on an armoured character, at real time now.
  void HandleHammerHit(double now);

 private:
  void Unsubscribe();
  engine::ScopedSubscription fuse_, going_, activated_, died_, debuff_, armor_, ended_;
};

}  // namespace glyphrun
