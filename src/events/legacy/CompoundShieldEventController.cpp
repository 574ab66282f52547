// The compound shield's counting: the base improvement under its own keys, reading the bonus
// without writing the preference, on the game's own card.
#include "events/legacy/CompoundShieldEventController.h"

#include <memory>

#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/legacy/BaseEventController.h"

namespace glyphrun {

namespace {

// Adapts the compound shield's constants to the shared improvement rules. A reported stun is
// checked against the registry, then goes through Progress(), which makes the one instance on
// first use, into ImproveReward and on to the base class's Improve. The overrides change the keys,
// the reward and the card, while the threshold arithmetic stays in the base class.
class CompoundShieldProgress : public BaseEventController {
 public:
  using C = CompoundShieldEventController;
  [[nodiscard]] std::u16string GetEventId() const override { return std::u16string(C::EVENT_ID); }
  [[nodiscard]] std::vector<int32_t> GetProgressThresholds() const override {
    return {C::thresholds.begin(), C::thresholds.end()};
  }
  // The keys come from constants instead of being built from the event id as in the base class;
  // changing one makes values stored under the old key unreachable.
  [[nodiscard]] std::u16string GetRewardKey() const override { return std::u16string(C::REWARD_KEY); }
  [[nodiscard]] std::u16string GetProgressKey() const override { return std::u16string(C::PROGRESS_KEY); }
  [[nodiscard]] std::u16string GetBonusKey() const override { return std::u16string(C::BONUS_KEY); }
  [[nodiscard]] std::u16string GetPartKey() const override {
    return std::u16string(C::REWARD_KEY) + u"_part";
  }
  [[nodiscard]] std::u16string GetRewardTreasureData() const override {
    return std::u16string(C::REWARD_TREASURE_ID);
  }
  [[nodiscard]] std::u16string GetRewardItemId() const override { return std::u16string(C::REWARD_ITEM_ID); }
  [[nodiscard]] std::u16string GetRewardTitleTID() const override {
    return std::u16string(C::REWARD_TITLE_TID);
  }
  void ImproveReward(int32_t pointsGained, bool /*showStars*/) override {
    // The caller's showStars is dropped and false passed on, so the card's star count is 0 here.
    Improve(pointsGained, false, false);
  }

 protected:
  void ShowCard(Item* item, int32_t from, int32_t to, int32_t target, int32_t stars) override {
    // The last argument is true where the base class passes false; the rest of the call is the
    // same.
    if (EventHooks::showRewardItemCard)
      EventHooks::showRewardItemCard(GetEventId(), item, from, to, target, stars, true);
  }
};

std::unique_ptr<CompoundShieldProgress>& Made() {
  // A function-local static is built on first call, so it does not depend on the order in which
  // other globals are initialised.
  static std::unique_ptr<CompoundShieldProgress> made;
  return made;
}

}  // namespace

BaseEventController& CompoundShieldEventController::Progress() {
  if (!Made()) Made() = std::make_unique<CompoundShieldProgress>();
  // The reference stays valid until ResetForTests destroys the object; the next call then makes a
  // new one.
  return *Made();
}

void CompoundShieldEventController::ResetForTests() {
  Made().reset();
}

void CompoundShieldEventController::ReportQuarterstaffStunned() {
  const EventController* registry = EventController::instance();
  // The check belongs here because ImproveReward itself does not ask whether the event is running.
  if (!registry || !registry->IsEventActiveAndStarted(EVENT_ID)) return;
  Progress().ImproveReward(1, false);
}

}  // namespace glyphrun
