// Choosing, watching and renewing the weekly quest, and its section of the progress data.
#include "events/weekly/WeeklyQuestsController.h"

#include <algorithm>
#include <cmath>

#include "content/quests/CustomQuestsController.h"
#include "engine/Random.h"
#include "engine/TemplateFields.h"
#include "events/EventHooks.h"
#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "foundation/records/Quest.h"
#include "foundation/records/QuestStats.h"
#include "game/GameConfig.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "services/platform/AnalyticsMacros.h"

namespace glyphrun {

namespace {

using Type = Data::WeeklyQuest::Type;

// Keeps one weekly quest and takes it from choice through completion to replacement. Parse
// restores the saved state and then calls TryGenerateNew, which makes a quest if the shop location
// is available, no completed quest is waiting, and the week has run out or no quest was ever made.
// Completion is noticed through the item and quest events subscribed in Start and through
// ReportQuestCompletionTime, and these paths meet in CompleteQuest. Time quests are set and judged
// by the location's average in the statistics, not by a single run.
constexpr std::u16string_view ZORID_SHOP = u"zorid_shop";
constexpr int32_t STATS_DIFFICULTY = 20;

// Halves to even, as every rounding of the game.
int32_t RoundHalfEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The rounded average time of the location's statistics at a difficulty; none without them.
std::optional<int32_t> RoundedAverage(std::u16string_view questId, int32_t difficulty) {
  OfflineFarmController* farm = OfflineFarmController::singleton();
  const OfflineFarmController::StatsPtr stats = farm ? farm->GetStatsForQuest(questId, difficulty, false) : nullptr;
  if (!stats) return std::nullopt;
  return RoundHalfEven(stats->averageTime);
}

// 0 means the player has no such item, which keeps a stone not yet found apart from one at level
// 1.
int32_t LevelOf(const Inventory& inventory, std::u16string_view id) {
  const Item* item = inventory.GetFirstItemWithId(id);
  return item ? item->level : 0;
}

// The quest-stone tab shows its treasure indicator.
void ShowTreasureIndicator() {
  if (CustomQuestsController* board = CustomQuestsController::singleton()) {
    board->badge = QuestStoneBadge::KiTreasureAvailable;
    board->OnBadgeChanged.Raise(QuestStoneBadge::KiTreasureAvailable);
  }
}

}  // namespace

void WeeklyQuestsController::ReadFields(const engine::TemplateFields& fields) {
  // Emptied first, so reading the fields again does not double the entries.
  optimalTimes.clear();
  for (const engine::TemplateFields& record : fields.Records("optimalTimes")) {
    optimalTimes.push_back({record.String("locId"), record.Int("time")});
  }
  improveByPercent = fields.Float("improveByPercent", improveByPercent);
  minImprove = fields.Int("minImprove", minImprove);
  maxImprove = fields.Int("maxImprove", maxImprove);
}

void WeeklyQuestsController::Start() {
  // Subscribing happens once, here: an inventory or quest controller that does not exist yet stays
  // unwatched.
  if (Inventory* inventory = Inventory::singleton()) {
    inventory->OnItemAdded.Subscribe(this, [this](Item* item, int32_t count) { HandleItemAdded(item, count); });
  }
  if (QuestController* quests = QuestController::singleton()) {
    quests->OnQuestCompleted.Subscribe(
        this, [this](const Data::Quest& quest, bool first) { HandleQuestCompleted(quest, first); });
  }
}

// ---- Making quests.

int32_t WeeklyQuestsController::StarGoal(int32_t d, bool completedAtDifficulty) {
  if (d < 5) return 5;
  // From 5 up, 6 becomes 7 while 7, 8 and 9 stay. 10 becomes 11 if the location was completed at
  // 10, else stays 10. 20 stays 20 even when completed.
  switch (d % 5) {
    case 1:
      return d + 1;
    case 0:
      return d <= 19 && completedAtDifficulty ? d + 1 : d;
    default:
      return d;
  }
}

int32_t WeeklyQuestsController::TimeGoal(int32_t average, int32_t optimal) const {
  // With no gap to the optimal time there is nothing to take a share of, so the goal is a flat 15
  // tics below the average.
  if (optimal >= average) return average - 15;
  // The share is taken in single precision: 0.1 of 1005 is 100.5 there, and rounds to 100.
  const float share = improveByPercent * static_cast<float>(average - optimal);
  // An average of 1000, an optimal time of 400 and a share of 0.1 give 60 tics. With a maxImprove
  // of 50 that is cut to 50, and the goal is 950.
  int32_t k = RoundHalfEven(share);
  if (k < minImprove) {
    k = minImprove;
  } else if (k > maxImprove) {
    k = maxImprove;
  }
  return average - k;
}

int32_t WeeklyQuestsController::OptimalTimeOf(std::u16string_view locId) const {
  for (const OptimalTime& entry : optimalTimes) {
    if (entry.locId == locId) return entry.time;
  }
  // A location without an entry counts as 0, so its share is taken from the whole average.
  return 0;
}

// The count must be above 0; GenerateQuest checks that each list has entries before it draws.
int32_t WeeklyQuestsController::Draw(int32_t count) const {
  engine::IRandom& source = random ? *random : engine::EngineRandom::Shared();
  return source.Next(count);
}

// The order of the tests is the order of priority: moon stone, upgrades of stones still at level
// 1, stars, then time. Where a needed controller, the moon stone or the quest sequence is missing,
// the record goes back with its default type.
Data::WeeklyQuest WeeklyQuestsController::GenerateQuest() const {
  Data::WeeklyQuest quest;
  const Inventory* inventory = Inventory::singleton();
  if (!inventory || !inventory->GetFirstItemWithId(u"moon_stone")) return quest;
  const int32_t ouro = LevelOf(*inventory, u"ouroboros_stone");
  const int32_t star = LevelOf(*inventory, u"star_stone");
  if (ouro == 1) {
    // The joint quest needs both stones at level 1; with the star stone missing (0) or already at
    // 2, the ouroboros stone is asked for alone.
    quest.type = star == 1 ? Type::UpgradeStarOuro : Type::UpgradeOuroboros;
    return quest;
  }
  if (star == 1) {
    quest.type = Type::UpgradeStarStone;
    return quest;
  }

  const QuestController* quests = QuestController::singleton();
  const GameConfig* config = GameConfig::singleton();
  if (!quests || !config) return quest;
  const std::vector<std::u16string>& sequence = config->GetQuestIdSequence();
  std::vector<std::u16string> candidates;
  for (const std::u16string& id : sequence) {
    const int32_t d = quests->GetStarDifficultyForQuest(id);
    const QuestController::QuestPtr q = quests->GetQuestByIdAndDifficulty(id, d);
    if (!q || !q->IsReleased()) continue;
    // A location played through at the top difficulty offers a time quest instead.
    if (d > 19) {
      const std::optional<int32_t> average = RoundedAverage(id, STATS_DIFFICULTY);
      // A location at the top without statistics, or with an average of 0, stays a candidate for
      // stars. Time quests come up when this loop leaves no candidate at all.
      if (average && *average != 0) continue;
    }
    candidates.push_back(id);
  }
  if (!candidates.empty()) {
    quest.type = Type::ImproveStars;
    quest.locId = candidates[static_cast<size_t>(Draw(static_cast<int32_t>(candidates.size())))];
    const int32_t d = quests->GetStarDifficultyForQuest(*quest.locId);
    quest.goal = StarGoal(d, d % 5 == 0 && quests->HasCompletedAtDifficulty(*quest.locId, d));
    return quest;
  }
  if (sequence.empty()) return quest;
  quest.type = Type::ImproveTime;
  quest.locId = sequence[static_cast<size_t>(Draw(static_cast<int32_t>(sequence.size())))];
  const std::optional<int32_t> average = RoundedAverage(*quest.locId, STATS_DIFFICULTY);
  quest.goal = !average || *average == 0 ? NO_STATS_GOAL : TimeGoal(*average, OptimalTimeOf(*quest.locId));
  return quest;
}

engine::DateTime WeeklyQuestsController::ExpirationFor(const engine::DateTime& now, int32_t count) {
  // Counting starts at tomorrow, so a quest made on a Monday runs to the next one. Saturday gives
  // 2 days and Sunday 1; for the first quest these become 9 and 8.
  int32_t days = 1;
  while (now.AddDays(days).DayOfWeek() != engine::DayOfWeek::Monday) ++days;
  if (days <= 2 && count <= 1) days += 7;
  return now.AddDays(days).Date();
}

// Replaces the active quest without asking, even a completed one still waiting for its reward.
// TryGenerateNew makes those checks beforehand; DevRefresh goes without them, and ResetClock
// checks just the shop.
void WeeklyQuestsController::Internal_GenerateNew() {
  activeQuest = GenerateQuest();
  // Raised before the expiry is worked out, so ExpirationFor sees 1 for the first quest.
  ++questCount;
  expiration = ExpirationFor(DateWrapper::Now(), questCount);
  ShowTreasureIndicator();
}

bool WeeklyQuestsController::TryGenerateNew() {
  const QuestController* quests = QuestController::singleton();
  if (!quests || !quests->IsAvailable(ZORID_SHOP)) return false;
  // A completed quest waits for its reward to be claimed.
  if (activeQuest && activeQuest->completed) return false;
  // Once the count has left 0, a quest removed in midweek is not replaced until the expiry, which
  // itself already counts as past.
  if ((!activeQuest && questCount == 0) || DateWrapper::Now() >= expiration) {
    Internal_GenerateNew();
    return true;
  }
  return false;
}

void WeeklyQuestsController::DevRefresh() {
  Internal_GenerateNew();
  EventHooks::MarkQuestBoardDirty();
}

void WeeklyQuestsController::ResetClock() {
  const QuestController* quests = QuestController::singleton();
  if (quests && quests->IsAvailable(ZORID_SHOP)) DevRefresh();
}

// ---- Watching for completion.

void WeeklyQuestsController::CompleteQuest() {
  if (!activeQuest) return;
  // Set before anything is signalled, so a further item or quest event finds the quest closed and
  // does not complete it twice.
  activeQuest->completed = true;
  EventHooks::MarkQuestBoardDirty();
  ShowTreasureIndicator();
  AnalyticsMacros::WeeklyQuestCompleted();
  // Listeners get a copy, so one that clears or replaces activeQuest does not pull the record from
  // under the others.
  const Data::WeeklyQuest completed = *activeQuest;
  OnWeeklyCompleted.Raise(completed);
}

void WeeklyQuestsController::HandleItemAdded(const Item* item, int32_t /*count*/) {
  if (!item || !activeQuest || activeQuest->completed) return;
  const Inventory* inventory = Inventory::singleton();
  const auto firstLevel = [inventory](std::u16string_view id) { return inventory ? LevelOf(*inventory, id) : 0; };
  bool done = false;
  switch (activeQuest->type) {
    case Type::FindAllStones:
      done = item->id == u"moon_stone";
      break;
    case Type::UpgradeOuroboros:
      done = item->id == u"ouroboros_stone" && item->level > 1;
      break;
    case Type::UpgradeStarStone:
      done = item->id == u"star_stone" && item->level > 1;
      break;
    case Type::UpgradeStarOuro:
      // Either stone may be upgraded last: the added one is judged by its own level, the other by
      // the inventory. Ouroboros at 3 with the star stone at 1 is not enough.
      done = (item->id == u"ouroboros_stone" && item->level > 1 && firstLevel(u"star_stone") >= 2) ||
             (item->id == u"star_stone" && item->level >= 2 && firstLevel(u"ouroboros_stone") >= 2);
      break;
    default:
      break;
  }
  if (done) CompleteQuest();
}

void WeeklyQuestsController::HandleQuestCompleted(const Data::Quest& questCompleted, bool /*firstCompletion*/) {
  if (!IsOpen(Type::ImproveStars)) return;
  // A run above the goal counts too: a goal of 7 is met at 8.
  if (questCompleted.id == activeQuest->locId && questCompleted.level >= activeQuest->goal) CompleteQuest();
}

// Keeps the average from before a run for ReportQuestCompletionTime to compare with, so it has to
// be called before the run enters the statistics. Without statistics the earlier value stays.
void WeeklyQuestsController::SetupPreviousAverageTime(std::u16string_view questId, int32_t difficulty) {
  if (!IsOpen(Type::ImproveTime) || activeQuest->locId != questId) return;
  if (const std::optional<int32_t> average = RoundedAverage(questId, difficulty)) prevAverageTime = *average;
}

void WeeklyQuestsController::ReportQuestCompletionTime(std::u16string_view questId, int32_t difficulty,
                                                       int32_t /*time*/) {
  if (!IsOpen(Type::ImproveTime) || activeQuest->locId != questId || difficulty != STATS_DIFFICULTY) return;
  // The run's time reaches the quest only through the statistics.
  const std::optional<int32_t> average = RoundedAverage(questId, STATS_DIFFICULTY);
  if (!average) return;
  const int32_t n = *average;
  // Lower is better, and reaching the goal exactly is enough: a goal of 940 is met by an average
  // of 940. An average below 1 also completes the quest.
  if (n < 1 || activeQuest->goal >= n) {
    CompleteQuest();
    return;
  }
  if (n < prevAverageTime) EventHooks::MarkQuestBoardDirty();
  if (showProgressCard) showProgressCard(prevAverageTime, n, activeQuest->goal);
}

// ---- The save section.

std::u16string WeeklyQuestsController::Serialize() const {
  // Turned into text before BeginSerialization, so that no serializing done by the quest itself
  // can fall between the begin and end calls below.
  const std::optional<std::u16string> quest = activeQuest ? std::optional(activeQuest->ToString()) : std::nullopt;
  SlimJson::BeginSerialization();
  // Left out when there is no quest; Parse reads the missing property as none.
  if (quest) SlimJson::AddProperty(u"activeQuest", std::u16string_view(*quest));
  SlimJson::AddProperty(u"questCount", questCount);
  SlimJson::AddProperty(u"expiration", expiration);
  return SlimJson::EndSerialization();
}

void WeeklyQuestsController::Parse(const std::optional<std::u16string>& sjson) {
  if (!sjson) {
    ClearProgress();
  } else {
    const std::optional<std::u16string> quest = SlimJson::Parse(*sjson, u"activeQuest");
    activeQuest = quest ? std::optional(Data::WeeklyQuest::FromString(*quest)) : std::nullopt;
    questCount = SlimJson::ParseInt(*sjson, u"questCount", 0);
    expiration = SlimJson::ParseDateTime(*sjson, u"expiration");
  }
  // Runs after both branches, so a week that ended while the game was closed is replaced on
  // loading, and a cleared save gets its first quest if the shop is available.
  TryGenerateNew();
}

void WeeklyQuestsController::ClearProgress() {
  activeQuest.reset();
  questCount = 0;
  expiration = DateWrapper::Now();
}

}  // namespace glyphrun
