// What the visit and board-quest objectives count.
#include "events/objectives/VisitObjectives.h"

#include <algorithm>

#include "actors/ActorRun.h"
#include "content/quests/CustomQuestsController.h"
#include "foundation/SlimJson.h"
#include "foundation/records/CustomQuestInstance.h"
#include "foundation/records/Quest.h"
#include "foundation/records/RecordText.h"

namespace glyphrun {

using ObjectiveRules::Describe;
using ObjectiveRules::Te_xt;

// Counts visits to locations and quests completed on the board, through subscriptions made in Init
// and dropped in End. The two visit objectives listen to ActorRun::OnQuestStarting and judge the
// hero's hands or script at that moment. The board objectives share one Init, which hears
// completions and lets the virtual Counts of each class decide whether the quest id qualifies. An
// accepted event adds 1 without stars. The objective for distinct locations also keeps a list of
// ids, which is saved, restored and cleared with its progress.
EventObjectiveVisitLocationCountWithItem::EventObjectiveVisitLocationCountWithItem(int32_t objectiveGoal, std::u16string itemId,
                                                                                   std::u16string_view itemName)
    : EventObjectiveBase(u"visit_count_item", objectiveGoal), itemId_(std::move(itemId)) {
  // Formatted without arguments, so doubled braces become single ones.
  description = ObjectiveRules::FormatText(Te_xt(u"tid_q_basic_visit_loc_count_item") + u"\n" + TranslateIfTID(itemName), {});
}

void EventObjectiveVisitLocationCountWithItem::Init() {
  starting_ = ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>& quest) {
    // The item must be in a hand when the quest starts; taking it up later in the run does not
    // count.
    if (!quest || !quest->id || !ObjectiveRules::HeroHoldsExactly(itemId_)) return;
    // A location is recorded only after the item test, so one entered without the item can still
    // count later. Starting A, B and A again with the item gives 2.
    if (std::find(locationsVisited_.begin(), locationsVisited_.end(), *quest->id) != locationsVisited_.end()) return;
    locationsVisited_.push_back(*quest->id);
    AddProgress(1, 0);
  });
}

// The list goes together with the count; if it stayed, locations visited before the reset could
// not count again.
void EventObjectiveVisitLocationCountWithItem::ClearProgress() {
  EventObjectiveBase::ClearProgress();
  locationsVisited_.clear();
}

void EventObjectiveVisitLocationCountWithItem::ParseMore(std::u16string_view sjson) {
  // The key must stay the same as in SerializeMore. The ids are added to those already held, and
  // without an array the list is left alone.
  if (auto locs = SlimJson::ParseArray(sjson, u"locs")) {
    locationsVisited_.insert(locationsVisited_.end(), locs->begin(), locs->end());
  }
}

void EventObjectiveVisitLocationCountWithItem::SerializeMore() const {
  SlimJson::AddProperty(u"locs", locationsVisited_);
}

EventObjectiveVisitLocationWithCosmetic::EventObjectiveVisitLocationWithCosmetic(int32_t objectiveGoal,
                                                                                 std::u16string locationId,
                                                                                 std::u16string_view locationName,
                                                                                 std::u16string_view cosmeticPath)
    : EventObjectiveBase(u"visit+cosmetic", objectiveGoal), locationId_(std::move(locationId)), pattern_(cosmeticPath) {
  description = Describe(u"tid_q_basic_visit_cosmetic", Data::detail::Trim(TranslateIfTID(locationName))) + u"\n" +
                std::u16string(cosmeticPath);
  SetInfo(u"tid_q_basic_cosmetic_info");
}

void EventObjectiveVisitLocationWithCosmetic::Init() {
  starting_ = ActorRun::OnQuestStarting.SubscribeScoped([this](const std::shared_ptr<Data::Quest>& quest) {
    // A quest without an id is compared as empty text.
    if (!quest || quest->id.value_or(u"") != locationId_) return;
    // One matching line is enough, and several still add 1. No list is kept here, so each new
    // start of the location counts again.
    if (ObjectiveRules::MatchingProgramLines(pattern_, true) > 0) AddProgress(1, 0);
  });
}

void BoardQuestObjective::Init() {
  CustomQuestsController* board = CustomQuestsController::singleton();
  // Without a board nothing is subscribed, so this objective stays without progress until an Init
  // finds one.
  if (!board) return;
  completed_ = board->OnQuestCompleted.SubscribeScoped([this](const CustomQuestsController::InstancePtr& quest) {
    if (quest && Counts(quest->customQuestId)) AddProgress(1, 0);
  });
}

// The two optionals work apart: questId decides what counts, questName only which description is
// shown.
EventObjectiveCompleteQuest::EventObjectiveCompleteQuest(int32_t objectiveGoal, std::optional<std::u16string> questId,
                                                         std::optional<std::u16string> questName)
    : BoardQuestObjective(u"complete_quest", objectiveGoal), questId_(std::move(questId)) {
  description = questName ? Te_xt(u"tid_q_basic_complete_quest") + u"\n" + TranslateIfTID(*questName)
                          : Te_xt(u"tid_q_basic_complete_quest_any");
}

bool EventObjectiveCompleteQuest::CheckConditions() {
  if (questId_) {
    if (CustomQuestsController* board = CustomQuestsController::singleton()) board->ClearEpicQuestCooldown(*questId_);
  }
  return true;
}

bool EventObjectiveCompleteQuest::Counts(const std::optional<std::u16string>& customQuestId) const {
  // Without a questId_ every completion counts, even one that carries no id. With one set, a
  // completion without an id is unequal and does not count.
  return !questId_ || customQuestId == questId_;
}

EventObjectiveReplayQuest::EventObjectiveReplayQuest(int32_t objectiveGoal, std::u16string questId, std::u16string_view questName)
    : BoardQuestObjective(u"replay_quest", objectiveGoal), questId_(std::move(questId)) {
  // The quest name is put in as given; unlike the names in the other descriptions it does not pass
  // through TranslateIfTID.
  description = Describe(u"Replay {0} and look for an alternate ending", std::u16string(questName));
}

bool EventObjectiveReplayQuest::Counts(const std::optional<std::u16string>& customQuestId) const {
  return customQuestId == questId_;
}

EventObjectiveRem5Requirement::EventObjectiveRem5Requirement() : BoardQuestObjective(u"complete_rem5", 1) {
  description = Te_xt(u"tid_q_basic_complete_quest") + u"\n" + Te_xt(u"tid_q_rem_title");
}

bool EventObjectiveRem5Requirement::CheckConditions() {
  const CustomQuestsController* board = CustomQuestsController::singleton();
  // False once the board reports this epic as completed; without a board the condition holds.
  return !board || !board->IsEpicCompleted(questId_);
}

bool EventObjectiveRem5Requirement::Counts(const std::optional<std::u16string>& customQuestId) const {
  return customQuestId == questId_;
}

}  // namespace glyphrun
