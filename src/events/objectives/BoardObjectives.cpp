// What the quest-board and visit objectives count.
#include "events/objectives/BoardObjectives.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "content/UndeadCryptIntro.h"
#include "content/quests/CustomQuestsController.h"
#include "events/EventController.h"
#include "events/weekly/WeeklyQuestsController.h"
#include "events/controllers/HalloweenEventController.h"
#include "events/controllers/SpringEventController.h"
#include "events/controllers/SummerEventController.h"
#include "events/controllers/WinterEventController.h"
#include "events/objectives/ObjectiveNews.h"
#include "events/objectives/ObjectiveRules.h"
#include "foundation/SlimJson.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "game/quests/QuestController.h"
#include "services/web/ReferralController.h"

namespace glyphrun {

using ObjectiveRules::Describe;
using ObjectiveRules::Te_xt;

namespace {
// Counts progress made outside fights: board and weekly quests, the skull game, seasonal shops,
// character visits and referral redemptions. Init subscribes to the controller or signal
// concerned, and the handlers filter it and call AddProgress. Where a controller is needed for a
// subscription and is missing, Init returns without subscribing, so that objective stays idle
// until Init runs again. The shop objectives also steer the game, by swapping a picked location
// for the shop's and unlocking the shop once visited. The visit objective counts down hero tics,
// and the referral one keeps a saved baseline.
bool IsRushTime() {
  const EventController* events = EventController::instance();
  // With no event controller the answer is false, so its absence doesn't hold back the weekly and
  // referral objectives.
  return events != nullptr && events->IsRushTime();
}
}  // namespace

// ---- Basic board quests.

EventObjectiveCompleteDaily::EventObjectiveCompleteDaily(int32_t objectiveGoal) : EventObjectiveBase(u"complete_daily", objectiveGoal) {
  description = Te_xt(u"tid_q_basic_complete_dailies");
}

bool EventObjectiveCompleteDaily::CheckConditions() {
  // Kept as the table has it: asking offers the board a basic quest, spawned or not.
  if (!ObjectiveRules::EventObjectiveActive(u"complete_daily", false)) {
    // This makes the check more than a query: each call while no "complete_daily" objective is
    // active asks the board for another quest.
    if (CustomQuestsController* board = CustomQuestsController::singleton()) board->GenerateRandomBasicQuest();
  }
  return true;
}

void EventObjectiveCompleteDaily::Init() {
  CustomQuestsController* board = CustomQuestsController::singleton();
  if (!board) return;
  completed_ = board->OnQuestCompleted.SubscribeScoped([this](const CustomQuestsController::InstancePtr& quest) {
    // def is tested before IsBasic, so a quest whose definition is gone is ignored, as are
    // completed quests that aren't basic.
    if (quest && quest->def.get() && quest->IsBasic()) AddProgress(1, 0);
  });
}

// ---- The skull game.

EventObjectiveSkullGame::EventObjectiveSkullGame(int32_t objectiveGoal) : EventObjectiveBase(u"skull_game", objectiveGoal) {
  description = Te_xt(u"tid_quest_basic_skull_game");
}

void EventObjectiveSkullGame::Init() {
  won_ = UndeadCryptIntro::OnSkullGameWon.SubscribeScoped([this] { AddProgress(1, 0); });
}

// ---- The seasons' shops.

EventObjectiveVisitSeasonalShop::EventObjectiveVisitSeasonalShop(std::u16string objectiveId,
                                                                 std::u16string_view descriptionTid,
                                                                 std::u16string shopQuestId,
                                                                 std::u16string shopQuestReplaced,
                                                                 std::u16string shopQuestReplacer)
    : EventObjectiveBase(std::move(objectiveId), 1),
      _shopQuestId(std::move(shopQuestId)),
      _shopQuestReplaced(std::move(shopQuestReplaced)),
      _shopQuestReplacer(std::move(shopQuestReplacer)) {
  description = Te_xt(descriptionTid);
}

// Offered only while the shop's quest is still unavailable. Without a quest controller that can't
// be known, and the answer is false.
bool EventObjectiveVisitSeasonalShop::CheckConditions() {
  const QuestController* quests = QuestController::singleton();
  return quests && !quests->IsAvailable(_shopQuestId);
}

void EventObjectiveVisitSeasonalShop::Init() {
  state_ = ObjectiveNews::OnStateChanged.SubscribeScoped([this](GameStateId, GameStateId) {
    const std::optional<std::u16string> shop = ObjectiveNews::CurrentShopId();
    // State changes arrive for all sorts of screens; only one where the current shop is this
    // season's counts. An empty optional means there is no shop to compare.
    if (!shop || *shop != _shopQuestId) return;
    AddProgress(1, 0);
    // Makes the shop's quest available by default. From then on CheckConditions is false and the
    // selection handler below stops replacing locations.
    OnShopVisited();
  });
  selected_ = ObjectiveNews::OnQuestSelected.SubscribeScoped([this](const std::shared_ptr<Data::Quest>& quest) {
    QuestController* quests = QuestController::singleton();
    // A quest without an id compares as an empty string. The availability test is made at each
    // pick, not once in Init, so the swap ends as soon as the shop is unlocked, even while this
    // objective is still subscribed.
    if (!quest || !quests || quest->id.value_or(u"") != _shopQuestReplaced || quests->IsAvailable(_shopQuestId)) return;
    // The game's own handler has started the picked location; this start takes its place.
    if (std::shared_ptr<Data::Quest> replacer = quests->GetQuestById(_shopQuestReplacer)) {
      ActorRun::StartQuest(replacer, false);
    }
    OnShopFound();
  });
}

void EventObjectiveVisitSeasonalShop::End() {
  state_.Unsubscribe();
  selected_.Unsubscribe();
}

// Virtual, so a season can do more on a visit; an override that doesn't make the quest available
// leaves the location swap in force.
void EventObjectiveVisitSeasonalShop::OnShopVisited() {
  if (QuestController* quests = QuestController::singleton()) quests->MakeAvailable(_shopQuestId);
}

// While "halloween_shop" is unavailable, picking "undead_crypt" starts "halloween_shop_location"
// and sets shopFound. The objective itself completes later, when the shop screen shows
// "halloween_shop". The other seasons differ only in their ids and controller.
EventObjectiveVisitHalloweenShop::EventObjectiveVisitHalloweenShop()
    : EventObjectiveVisitSeasonalShop(u"visit_halloween_shop", u"tid_q_basic_visit_halloween_shop", u"halloween_shop",
                                      u"undead_crypt", u"halloween_shop_location") {}
void EventObjectiveVisitHalloweenShop::OnShopFound() { HalloweenEventController::singleton().shopFound = true; }

EventObjectiveVisitSpringShop::EventObjectiveVisitSpringShop()
    : EventObjectiveVisitSeasonalShop(u"visit_spring_shop", u"tid_q_basic_visit_spring_shop", u"spring_shop",
                                      u"bronze_mine", u"spring_shop_location") {}
void EventObjectiveVisitSpringShop::OnShopFound() { SpringEventController::singleton().shopFound = true; }

EventObjectiveVisitSummerShop::EventObjectiveVisitSummerShop()
    : EventObjectiveVisitSeasonalShop(u"visit_summer_shop", u"tid_q_basic_visit_summer_shop", u"summer_shop",
                                      u"rocky_plateau", u"summer_shop_location") {}
void EventObjectiveVisitSummerShop::OnShopFound() { SummerEventController::singleton().shopFound = true; }

EventObjectiveVisitWinterShop::EventObjectiveVisitWinterShop()
    : EventObjectiveVisitSeasonalShop(u"visit_winter_shop", u"tid_q_basic_visit_winter_shop", u"winter_shop",
                                      u"icy_ridge", u"winter_shop_location") {}
void EventObjectiveVisitWinterShop::OnShopFound() { WinterEventController::singleton().shopFound = true; }

// ---- Scotty and Zorid.

EventObjectiveVisitScotty::EventObjectiveVisitScotty(std::u16string objectiveId, std::u16string locationId,
                                                     int32_t frames)
    : EventObjectiveBase(std::move(objectiveId), 1), locationId_(std::move(locationId)), frames_(frames) {}

// The count-down is 60 hero tics from the start of the location, so merely starting it isn't yet a
// visit.
EventObjectiveVisitScotty::EventObjectiveVisitScotty()
    : EventObjectiveVisitScotty(u"visit_scotty", u"undead_crypt_intro", 60) {
  description = Describe(u"tid_q_basic_visit_holiday_mal", Te_xt(u"Scotty"));
}

// Shares Scotty's handlers with another location and a count-down of only 5 tics.
EventObjectiveVisitZorid::EventObjectiveVisitZorid() : EventObjectiveVisitScotty(u"visit_zorid", u"zorid_shop", 5) {
  description = Describe(u"tid_q_basic_visit_holiday_fem", Te_xt(u"Zorid"));
}

void EventObjectiveVisitScotty::Init() {
  starting_ = ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>& quest) {
    // The hero outlives its runs: any other start ends a count-down still running, so a visit
    // left early never completes later elsewhere.
    tic_.Unsubscribe();
    if (!quest || quest->id.value_or(u"") != locationId_) return;
    Hero* hero = ObjectiveRules::TheHero();
    if (!hero) return;
    // Reloaded at each start of the location, so a visit broken off at 20 of 60 tics begins again
    // at 60.
    framesRemaining_ = frames_;
    tic_ = hero->OnUpdateTic.SubscribeScoped([this](Character*) {
      // Decrements before testing: with 60 frames the first 59 tics return here and the 60th
      // brings the count to 0 and goes on.
      if (--framesRemaining_ > 0) return;
      // Ends the count-down before progress is added; otherwise later tics would find the count
      // below zero and add progress again.
      tic_.Unsubscribe();
      AddProgress(1, 0);
    });
  });
}

// tic_ must go as well as starting_, or a count-down already running would still complete the
// visit after the objective has ended.
void EventObjectiveVisitScotty::End() {
  starting_.Unsubscribe();
  tic_.Unsubscribe();
}

// ---- The weekly quest.

EventObjectiveCompleteWeekly::EventObjectiveCompleteWeekly() : EventObjectiveBase(u"complete_weekly", 1) {
  description = Te_xt(u"tid_q_basic_complete_weekly");
}

bool EventObjectiveCompleteWeekly::CheckConditions() {
  const WeeklyQuestsController* weekly = WeeklyQuestsController::singleton();
  // The order matters: activeQuest is tested before it is dereferenced. A weekly quest already
  // completed can't fire again for this objective, so it isn't offered then, nor during rush time.
  return weekly && weekly->activeQuest && !weekly->activeQuest->completed && !IsRushTime();
}

void EventObjectiveCompleteWeekly::Init() {
  WeeklyQuestsController* weekly = WeeklyQuestsController::singleton();
  if (!weekly) return;
  completed_ = weekly->OnWeeklyCompleted.SubscribeScoped([this](const Data::WeeklyQuest&) { AddProgress(1, 0); });
}

// ---- Referrals.

EventObjectiveReferral::EventObjectiveReferral(int32_t objectiveGoal) : EventObjectiveBase(u"referral", objectiveGoal) {
  description = Te_xt(u"tid_q_basic_give_ref_code");
}

// Needs loaded referral data with a non-empty key, because the description shows that key to the
// player.
bool EventObjectiveReferral::CheckConditions() {
  const ReferralController* referral = ReferralController::singleton();
  return referral && referral->data && !referral->data->referralKey.empty() && !IsRushTime();
}

void EventObjectiveReferral::Init() {
  ReferralController* referral = ReferralController::singleton();
  if (!referral) return;
  // Shared by the subscription and the direct call at the end of Init, so data already loaded and
  // data arriving later are treated alike.
  const auto handle = [this](const ReferralDataModel* data) {
    if (!data) return;
    description = Te_xt(u"Give your Scotty referral code to a friend:") + u" " + data->referralKey;
    // Tells the owner of the objective that the text was replaced after construction, since the
    // key isn't known in the constructor.
    hasChangedDescription = true;
    const int32_t r = data->redemptionCount;
    // From -1, a count of 3 only sets the baseline; a later 5 adds 5 - 3 = 2 and moves it to 5. An
    // equal or lower count changes nothing, so data delivered twice isn't counted twice.
    if (lastRedemptionCount_ < r) {
      // The first data after a clear only sets the baseline.
      if (lastRedemptionCount_ >= 0) AddProgress(r - lastRedemptionCount_, 0);
      lastRedemptionCount_ = r;
    }
  };
  changed_ = referral->OnReferralDataChanged.SubscribeScoped(handle);
  // Subscribing alone would wait for the next change; this applies what is already there,
  // including redemptions made since a restored baseline was saved.
  if (referral->data) handle(&*referral->data);
}

// -1 means no baseline yet. Resetting it keeps redemptions from before the clear out of the new
// progress.
void EventObjectiveReferral::ClearProgress() {
  EventObjectiveBase::ClearProgress();
  lastRedemptionCount_ = -1;
}

// A missing "refs" gives -1, the same state as after a clear. The value has to be restored before
// Init, whose direct call to the handler would otherwise take the current count as baseline.
void EventObjectiveReferral::ParseMore(std::u16string_view sjson) {
  lastRedemptionCount_ = SlimJson::ParseInt(sjson, u"refs", -1);
}

// The unset baseline isn't written, which matches the default used by ParseMore. A baseline of 0
// is a real value and is saved.
void EventObjectiveReferral::SerializeMore() const {
  if (lastRedemptionCount_ >= 0) SlimJson::AddProperty(u"refs", lastRedemptionCount_);
}

}  // namespace glyphrun
