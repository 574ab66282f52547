// Star levels, aspiring and pending stars, and the "quest_data" save section that carries
// them with the available quests, a running timer, the marks and the offline farming state.
#include <algorithm>
#include <type_traits>

#include "engine/Text.h"
#include "foundation/CrashReportController.h"
#include "foundation/ExceptionHandlingUI.h"
#include "foundation/SlimJson.h"
#include "foundation/Utils.h"
#include "foundation/core/FormatError.h"
#include "game/quests/OfflineFarmController.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

namespace {

// A malformed value of a section key is logged and read as its default, so one bad value
// cannot cost the rest of the section.
template <class F, class R = std::invoke_result_t<F>>
R ReadOr(std::u16string_view key, F read, std::type_identity_t<R> fallback) {
  // Only FormatError is absorbed. Any other exception leaves Parse and stops the load partway.
  try {
    return read();
  } catch (const FormatError& e) {
    Utils::LogError(u"quest_data: the value of " + std::u16string(key) + u" is malformed (" +
                    engine::Utf8ToUtf16(e.what()) + u"); it is ignored.");
    return fallback;
  }
}

using TextList = std::optional<std::vector<std::u16string>>;

// A malformed array gives no value rather than an empty list, which lets Parse tell the two apart.
TextList ReadArray(std::u16string_view sjson, std::u16string_view key) {
  return ReadOr(
      key, [&] { return SlimJson::ParseArray(sjson, key); }, TextList());
}

}  // namespace

// A quest without an entry has level 0. The lookup uses find, so asking does not add an entry that
// would later be saved.
int32_t QuestController::GetStarDifficultyForQuest(std::u16string_view questId) const {
  const auto it = starDifficultyDict_.find(questId);
  return it == starDifficultyDict_.end() ? 0 : it->second;
}

// Overwrites whatever is stored, even with a lower level, and applies no cap;
// LimitStarDifficultiesForAllQuests does the capping.
void QuestController::SetStarDifficultyForQuest(int32_t difficulty, std::u16string_view questId) {
  starDifficultyDict_[std::u16string(questId)] = difficulty;
}

void QuestController::LimitStarDifficultiesForAllQuests() {
  for (auto& [questId, level] : starDifficultyDict_) level = std::min(level, MAX_STAR_DIFFICULTY);
}

// Ids and levels are parallel lists: the level at index i belongs to the id at index i. Each
// method that changes one must change the other.
int32_t QuestController::GetAspiringStarDifficulty(std::u16string_view questId) const {
  for (size_t i = 0; i < aspiringStarDifficultyIds_.size(); ++i) {
    if (aspiringStarDifficultyIds_[i] == questId) return aspiringStarDifficulties_[i];
  }
  return 0;
}

// An aspiring level only rises: with 3 stored, a call with 2 leaves 3 and a call with 5 stores 5.
// An id not yet listed is appended to both lists.
void QuestController::SetAspiringStarDifficulty(std::u16string_view questId, int32_t difficulty) {
  for (size_t i = 0; i < aspiringStarDifficultyIds_.size(); ++i) {
    if (aspiringStarDifficultyIds_[i] == questId) {
      aspiringStarDifficulties_[i] = std::max(aspiringStarDifficulties_[i], difficulty);
      return;
    }
  }
  aspiringStarDifficultyIds_.emplace_back(questId);
  aspiringStarDifficulties_.push_back(difficulty);
}

// Both lists lose the same index, so the later pairs stay matched. Returning at once matters
// because the erase has shifted the entries the loop would visit next.
void QuestController::RemoveAspiringStarDifficulty(std::u16string_view questId) {
  for (size_t i = 0; i < aspiringStarDifficultyIds_.size(); ++i) {
    if (aspiringStarDifficultyIds_[i] == questId) {
      aspiringStarDifficultyIds_.erase(aspiringStarDifficultyIds_.begin() + static_cast<std::ptrdiff_t>(i));
      aspiringStarDifficulties_.erase(aspiringStarDifficulties_.begin() + static_cast<std::ptrdiff_t>(i));
      return;
    }
  }
}

// Counts the ordinary available quests only; workstation quests add nothing. The sum is unsigned,
// so an extreme total wraps instead of being a signed overflow.
int32_t QuestController::GetTotalStars() const {
  uint32_t total = 0;
  for (const QuestPtr& quest : availableQuests_) {
    total += static_cast<uint32_t>(GetStarDifficultyForQuest(quest->id.value_or(u"")));
  }
  return static_cast<int32_t>(total);
}

std::u16string QuestController::Serialize() const {
  SlimJson::BeginSerialization();
  std::vector<std::u16string> available;
  const Data::Quest* timed = nullptr;  // the last available quest whose timer runs
  // Workstation quests come second, so if several timers run, the last one in this order is saved
  // and the others are not. Ids are written in list order, which Parse relies on to restore it.
  for (const auto* list : {&availableQuests_, &availableWorkstationQuests_}) {
    for (const QuestPtr& quest : *list) {
      available.push_back(quest->id.value_or(u""));
      if (quest->timeProgress && quest->timeProgress->running) timed = quest.get();
    }
  }
  SlimJson::AddProperty(u"available", available);
  if (timed != nullptr) {
    SlimJson::AddProperty(u"time_progress_quest_id", std::u16string_view(timed->id.value_or(u"")));
    const std::u16string timer = timed->timeProgress->ToString();
    SlimJson::AddProperty(u"time_progress", std::u16string_view(timer));
  }

  // A nested object is begun and ended while the outer one is still open, and its text is then
  // added as a single property. Without the matching end, the properties after it would go into
  // the star levels.
  SlimJson::BeginSerialization();
  for (const auto& [questId, level] : starDifficultyDict_) SlimJson::AddProperty(questId, level);
  const std::u16string starLevels = SlimJson::EndSerialization();
  SlimJson::AddProperty(u"star_levels", std::u16string_view(starLevels));

  SlimJson::AddProperty(u"aspiring_star_ids", aspiringStarDifficultyIds_);
  SlimJson::AddProperty(u"aspiring_stars", aspiringStarDifficulties_);
  // The pending value is written only together with its quest id; when both are absent, Parse
  // falls back to no id and 0.
  if (pendingIncreaseStarForQuestId) {
    SlimJson::AddProperty(u"pendingStarQuestId", std::u16string_view(*pendingIncreaseStarForQuestId));
    SlimJson::AddProperty(u"pendingStarValue", pendingIncreaseStarDifficultyForQuest);
  }
  SlimJson::AddProperty(u"has_seen", hasSeenQuestIds_);
  SlimJson::AddProperty(u"has_played", hasPlayedQuestIds_);
  SlimJson::AddProperty(u"has_completed", hasCompletedQuestIds_);

  // The farm adds its own properties to the section that is still open, so this has to happen
  // before the final EndSerialization.
  if (const OfflineFarmController* farm = OfflineFarmController::instance()) {
    farm->Serialize();
  } else {
    SlimJson::AddProperty(u"stats", std::vector<std::u16string>());
  }
  return SlimJson::EndSerialization();
}

// The available quests are restored first, since the star levels are looked up by their ids. Each
// malformed value costs only itself, through ReadOr. The breadcrumbs mark which stage was reached
// if the load crashes.
void QuestController::Parse(std::u16string_view sjson) {
  CrashReportController::AddBreadcrumb(u"1");
  availableQuests_.clear();
  availableWorkstationQuests_.clear();
  availableWorkstationQuestIds_.clear();
  const TextList available = ReadArray(sjson, u"available");
  if (available) {
    // From the last to the first, so that quests of equal sort come back in their saved order.
    for (auto it = available->rbegin(); it != available->rend(); ++it)
      MakeAvailable(std::u16string_view(*it));
  }

  CrashReportController::AddBreadcrumb(u"2");
  const auto timedId = ReadOr(
      u"time_progress_quest_id", [&] { return SlimJson::Parse(sjson, u"time_progress_quest_id"); },
      std::optional<std::u16string>());
  // The timer is restored only for a quest that still exists, and only if its text could be read;
  // otherwise the record keeps the timer it has.
  if (timedId && QuestExists(*timedId)) {
    const auto timer = ReadOr(
        u"time_progress",
        [&]() -> std::optional<Data::TimeProgress> {
          const auto raw = SlimJson::Parse(sjson, u"time_progress");
          if (!raw) return std::nullopt;
          return Data::TimeProgress::FromString(*raw);
        },
        std::optional<Data::TimeProgress>());
    if (timer) {
      if (const QuestPtr quest = GetQuestById(*timedId)) quest->timeProgress = *timer;
    }
  }

  CrashReportController::AddBreadcrumb(u"3");
  starDifficultyDict_.clear();
  // Levels are fetched by asking for each saved available id in turn, so an entry under any other
  // id is not read back.
  if (available) {
    const std::u16string starLevels = ReadOr(
        u"star_levels", [&] { return SlimJson::Parse(sjson, u"star_levels", u""); }, std::u16string());
    for (const std::u16string& questId : *available) {
      if (starDifficultyDict_.contains(questId)) continue;
      // The -1 stands for no saved level: a stored 0 is kept as an entry, while a missing or
      // malformed one adds none.
      const int32_t level = ReadOr(
          u"star_levels", [&] { return SlimJson::ParseInt(starLevels, questId, -1); }, int32_t{-1});
      if (level >= 0) starDifficultyDict_[questId] = level;
    }
  }

  aspiringStarDifficultyIds_.clear();
  aspiringStarDifficulties_.clear();
  if (const TextList ids = ReadArray(sjson, u"aspiring_star_ids")) {
    aspiringStarDifficultyIds_ = *ids;
    if (const TextList levels = ReadArray(sjson, u"aspiring_stars")) {
      for (const std::u16string& text : *levels) {
        // A malformed number becomes 0 instead of being skipped, which keeps the later levels
        // beside their ids: "4", "x", "2" reads as 4, 0, 2.
        aspiringStarDifficulties_.push_back(ReadOr(
            u"aspiring_stars", [&] { return Utils::ParseInt(text); }, int32_t{0}));
      }
    }
    // With unequal lengths there is no telling which level belongs to which id, so both lists are
    // dropped and the raw texts reported. Ids without any readable level list end up here as well.
    if (aspiringStarDifficultyIds_.size() != aspiringStarDifficulties_.size()) {
      aspiringStarDifficultyIds_.clear();
      aspiringStarDifficulties_.clear();
      ExceptionHandlingUI::Report(u"Mismatch in Aspiring Star Difficulties. " +
                                  SlimJson::Parse(sjson, u"aspiring_star_ids", u"") + u"; " +
                                  ReadOr(
                                      u"aspiring_stars",
                                      [&] { return SlimJson::Parse(sjson, u"aspiring_stars", u""); },
                                      std::u16string()));
    }
  }

  pendingIncreaseStarForQuestId = ReadOr(
      u"pendingStarQuestId", [&] { return SlimJson::Parse(sjson, u"pendingStarQuestId"); },
      std::optional<std::u16string>());
  pendingIncreaseStarDifficultyForQuest = ReadOr(
      u"pendingStarValue", [&] { return SlimJson::ParseInt(sjson, u"pendingStarValue", 0); }, int32_t{0});

  // The three assignments replace whatever the lists held, including entries added while the
  // quests were made available above. A missing or malformed list leaves its marks empty.
  hasSeenQuestIds_ = ReadArray(sjson, u"has_seen").value_or(std::vector<std::u16string>());
  hasPlayedQuestIds_ = ReadArray(sjson, u"has_played").value_or(std::vector<std::u16string>());
  hasCompletedQuestIds_ = ReadArray(sjson, u"has_completed").value_or(std::vector<std::u16string>());

  if (OfflineFarmController* farm = OfflineFarmController::instance()) farm->Parse(sjson);
}

// The paired containers are emptied together: the workstation list with its id set, and the
// aspiring ids with their levels. Timers live on the quest records and are not reset here.
void QuestController::ClearProgress() {
  availableQuests_.clear();
  availableWorkstationQuests_.clear();
  availableWorkstationQuestIds_.clear();
  starDifficultyDict_.clear();
  aspiringStarDifficultyIds_.clear();
  aspiringStarDifficulties_.clear();
  hasSeenQuestIds_.clear();
  hasPlayedQuestIds_.clear();
  hasCompletedQuestIds_.clear();
  pendingIncreaseStarForQuestId.reset();
  pendingIncreaseStarDifficultyForQuest = 0;
  if (OfflineFarmController* farm = OfflineFarmController::instance()) farm->ClearProgress();
}

}  // namespace glyphrun
