// The events' slots filled at start-up, and the shifted clock of --date.
#include "app/EventStartUp.h"

#include <memory>

#include "content/screens/CustomQuestsScreen.h"
#include "engine/Clock.h"
#include "events/EventController.h"
#include "events/EventHooks.h"
#include "events/objectives/ObjectiveNews.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "events/weekly/screens/WeeklyQuestProgressCard.h"
#include "game/GameStates.h"
#include "items/Item.h"
#include "persistence/SaveFiles.h"
#include "script/bindings/ZidaRaderController.h"
#include "shop/screens/GateShopScreen.h"
#include "ui/SequentialPopupManager.h"
#include "ui/screens/books/FoeBookScreen.h"
#include "ui/screens/RewardProgressCard.h"
#include "ui/screens/RewardProgressCardManager.h"

namespace glyphrun {

namespace {

// Connects the event code to screens, saves and scripts by filling static function slots, and sets
// the clock for a chosen start date. The event side calls the slots without knowing the classes
// behind them. Each slot looks its target up when it is called and does nothing, or returns no
// value, when the target is absent, so the slots can be filled before those objects exist. This
// clock adds one fixed offset to both local and UTC time, so the two keep their usual difference
// and time still runs on.
class ShiftedClock : public engine::SystemClock {
 public:
  explicit ShiftedClock(engine::TimeSpan offset) : offset_(offset) {}
  [[nodiscard]] engine::DateTime LocalNow() const override { return SystemClock::LocalNow().Add(offset_); }
  [[nodiscard]] engine::DateTime UtcNow() const override { return SystemClock::UtcNow().Add(offset_); }

 private:
  engine::TimeSpan offset_;
};

}  // namespace

// Called once the sink is decided; a null sink leaves the trace slot empty. The other slots are
// filled either way, because the game itself uses them.
void InstallEventHooks(std::function<void(const std::string&)> traceSink) {
  EventHooks::trace = std::move(traceSink);
  EventHooks::showProgressCard = [](std::u16string_view id, int32_t from, int32_t to, int32_t goal,
                                    std::u16string_view description, int32_t stars, bool levelUp) {
    RewardProgressCardManager* cards = RewardProgressCardManager::instance();
    RewardProgressCard* card =
        cards ? cards->SetupQuest(id, nullptr, from, to, goal, description, stars) : nullptr;
    // The animation plays on a card that has already been set up, so it comes after SetupQuest and
    // only if a card was given.
    if (card && levelUp) card->LevelUpAnim();
  };
  // The lost-item events' card, and the card it goes on with toward the next step.
  static engine::Handle<RewardProgressCard> lastRewardItemCard;
  // The static handle above is shared with continueRewardItemCard. It needs no capture and
  // outlives this function, as the stored lambdas do.
  EventHooks::showRewardItemCard = [](std::u16string_view id, Item* item, int32_t from, int32_t to, int32_t goal,
                                      int32_t stars, bool ownCard) {
    RewardProgressCard* card = nullptr;
    // An own card is the one held by the state machine; otherwise the manager supplies a card, set
    // up with an empty description.
    if (ownCard) {
      GameStates* states = GameStates::Singleton();
      card = states ? states->rewardProgressCard.get() : nullptr;
      if (card) card->Setup(item, from, to, goal, stars);
    } else if (RewardProgressCardManager* cards = RewardProgressCardManager::instance()) {
      card = cards->SetupQuest(id, item, from, to, goal, u"", stars);
    }
    // Stored even when no card was found, so a later continuation does nothing instead of changing
    // the card of an earlier event.
    lastRewardItemCard = engine::Handle<RewardProgressCard>(card);
  };
  EventHooks::continueRewardItemCard = [](Item* next, int32_t progress, int32_t goal) {
    if (RewardProgressCard* card = lastRewardItemCard.get()) card->SetupNext(next, progress, goal);
  };
  EventHooks::scheduleEventReward = [](std::u16string_view title, Item* item) {
    SequentialPopupManager* popups = SequentialPopupManager::singleton();
    // The item is needed for its icon, so a null item schedules nothing.
    if (popups && item) popups->ScheduleEventReward(title, item->GetIcon());
  };
  EventHooks::markQuestBoardDirty = [] {
    GameStates* states = GameStates::Singleton();
    if (states && states->customQuestsScreen) states->customQuestsScreen->MarkDirty();
  };
  WeeklyQuestsController::showProgressCard = [](int32_t prevAverage, int32_t newAverage, int32_t goal) {
    if (WeeklyQuestProgressCard* card = WeeklyQuestProgressCard::singleton) card->Show(prevAverage, newAverage, goal);
  };
  EventHooks::tryToSaveProgress = [] {
    if (GameStates* states = GameStates::Singleton()) states->TryToSaveProgress();
  };
  EventHooks::scheduleItemFound = [](Item* item, int32_t count) {
    if (SequentialPopupManager* popups = SequentialPopupManager::singleton())
      popups->ScheduleItemFound(item, count, false);
  };
  EventHooks::scheduleFoeBookPresent = [] { FoeBookScreen::ScheduleShowPresentIntro(); };
  ObjectiveNews::programLines = []() -> std::optional<std::vector<std::u16string>> {
    const ZidaRaderController* host = ZidaRaderController::singleton();
    // No value means that the host is absent or disabled. An enabled host with an empty program
    // returns an empty list, which callers can tell apart.
    if (!host || !host->enabled()) return std::nullopt;
    return host->program();
  };
  ObjectiveNews::currentShopId = []() -> std::optional<std::u16string> {
    const GameStates* states = GameStates::Singleton();
    const GateShopScreen* shop = states ? states->currentShopScreen.get() : nullptr;
    // An open shop with an empty id counts as no shop.
    if (!shop || shop->GetShopID().empty()) return std::nullopt;
    return shop->GetShopID();
  };
  EventController::forEachSaveSlot = [](const std::function<void(const SaveFileMeta&)>& visit) {
    // Directory entries can be empty; those are skipped, so the visitor gets a reference only to a
    // slot that is filled.
    for (const auto& slot : SaveFiles::singleton().GetDirectory()) {
      if (slot) visit(*slot);
    }
  };
}

void ApplyStartDate(const std::optional<std::array<int, 6>>& date, engine::FakeClock* headlessClock) {
  if (!date) return;
  const auto& p = *date;
  // The six numbers are passed on in the order the option gives them.
  const engine::DateTime start = engine::DateTime::FromParts(p[0], p[1], p[2], p[3], p[4], p[5]);
  if (headlessClock != nullptr) {
    headlessClock->SetLocalNow(start);
    return;
  }
  // The offset is taken once, from the plain system clock. If that reads 10:00 and the start is
  // 12:00 the same day, the offset is two hours, and an hour later the game reads 13:00.
  engine::Clock::Set(std::make_unique<ShiftedClock>(start - engine::SystemClock().LocalNow()));
}

}  // namespace glyphrun
