// The quest catalogue (every quest and quest group of the quest files, with the derived star
// levels and the sequel chains) and the player's progress against it: available, seen, played
// and completed quests, star levels, and what playing and completing a quest does.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Singleton.h"
#include "foundation/records/Cost.h"
#include "foundation/records/FlagChanges.h"
#include "foundation/records/Quest.h"
#include "foundation/records/QuestGroup.h"

namespace glyphrun {

class QuestController : public engine::Component, public engine::Singleton<QuestController> {
 public:
  using QuestPtr = std::shared_ptr<Data::Quest>;
  using GroupPtr = std::shared_ptr<Data::QuestGroup>;

  // Set on the scene object: asset paths of the quest files.
  std::string ftueQuestsFile;
  std::string workstationQuestsFile;
  std::vector<std::string> additionalQuestFiles;  // empty entries are skipped
  bool DEBUG_VERBOSE = false;

  engine::Event<const std::vector<QuestPtr>&> OnQuestsLoaded;
  engine::Event<const Data::Quest&, bool> OnQuestCompleted;

  [[nodiscard]] static QuestController* singleton() { return instance(); }
  // The key under which a completion is recorded: the id, with the level appended above 0.
  [[nodiscard]] static std::u16string CompletionKey(const Data::Quest& quest);

  void ReadFields(const engine::TemplateFields& fields) override;
  // The catalogue is read on the first frame, from the files named above.
  void Start() override;
  // Reads the catalogue from the files' texts (nothing: a file that could not be read).
  void LoadQuestData(const std::optional<std::u16string>& ftueText,
                     const std::optional<std::u16string>& workstationText,
                     const std::vector<std::optional<std::u16string>>& additionalTexts);

  // ---- Catalogue.
  [[nodiscard]] const std::vector<QuestPtr>& AllQuestData() const { return quests_; }
  [[nodiscard]] const std::vector<GroupPtr>& QuestGroups() const { return questGroups_; }
  [[nodiscard]] const std::unordered_map<std::u16string, GroupPtr>& QuestGroupDict() const {
    return questGroupDict_;
  }
  [[nodiscard]] bool QuestExists(std::u16string_view questId) const;
  // Also finds an available workstation quest made outside the catalogue; warns when absent.
  [[nodiscard]] QuestPtr GetQuestById(std::u16string_view questId) const;
  // Along the quest's sequel chain; warns when that level is missing.
  [[nodiscard]] QuestPtr GetQuestByIdAndDifficulty(std::u16string_view questId, int32_t difficulty) const;
  [[nodiscard]] bool HasQuestByIdAndDifficulty(std::u16string_view questId, int32_t difficulty) const;
  [[nodiscard]] GroupPtr GetQuestGroupById(std::u16string_view questGroupId) const;
  // The earliest date when there is no such record.
  [[nodiscard]] engine::DateTime GetReleaseDateForQuestByIdAndDifficulty(std::u16string_view questId,
                                                                         int32_t difficulty) const;

  // ---- Availability.
  [[nodiscard]] const std::vector<QuestPtr>& AvailableQuests() const { return availableQuests_; }
  [[nodiscard]] const std::vector<QuestPtr>& AvailableWorkstationQuests() const {
    return availableWorkstationQuests_;
  }
  // A group id stands for each of its quests.
  void TryToUnlock(std::u16string_view questId);
  void TryToUnlock(const QuestPtr& quest);
  void MakeAvailable(std::u16string_view questId);
  void MakeAvailable(const QuestPtr& quest);
  void MakeUnavailable(std::u16string_view questId);
  void MakeUnavailable(const QuestPtr& quest);
  [[nodiscard]] bool IsAvailable(const QuestPtr& quest) const;
  [[nodiscard]] bool IsAvailable(std::u16string_view questId) const;
  [[nodiscard]] bool IsAvailableWorkstation(std::u16string_view questId) const;
  [[nodiscard]] int32_t GetAvailableQuestIndex(std::u16string_view questId) const;
  void SetAvailableQuestIndex(std::u16string_view questId, int32_t index);

  // ---- Marks.
  void MarkAsSeen(std::u16string_view questId) { AddOnce(hasSeenQuestIds_, questId); }
  void MarkAsUnseen(std::u16string_view questId) { RemoveAll(hasSeenQuestIds_, questId); }
  [[nodiscard]] bool HasSeen(std::u16string_view questId) const {
    return Contains(hasSeenQuestIds_, questId);
  }
  void MarkAsPlayed(std::u16string_view questId) { AddOnce(hasPlayedQuestIds_, questId); }
  void MarkAsUnplayed(std::u16string_view questId) { RemoveAll(hasPlayedQuestIds_, questId); }
  [[nodiscard]] bool HasPlayed(std::u16string_view questId) const {
    return Contains(hasPlayedQuestIds_, questId);
  }
  void MarkAsCompleted(const Data::Quest& quest) { AddOnce(hasCompletedQuestIds_, CompletionKey(quest)); }
  // Removes that exact text: a completion key or a plain id.
  void MarkAsIncomplete(std::u16string_view questId) { RemoveAll(hasCompletedQuestIds_, questId); }
  [[nodiscard]] bool HasCompleted(const Data::Quest& quest) const {
    return Contains(hasCompletedQuestIds_, CompletionKey(quest));
  }
  [[nodiscard]] bool HasCompleted(std::u16string_view questId) const {
    return Contains(hasCompletedQuestIds_, questId);
  }
  [[nodiscard]] bool HasCompletedAtDifficulty(std::u16string_view questId, int32_t difficulty) const;
  [[nodiscard]] const std::vector<std::u16string>& HasSeenQuestIds() const { return hasSeenQuestIds_; }
  [[nodiscard]] const std::vector<std::u16string>& HasPlayedQuestIds() const { return hasPlayedQuestIds_; }
  [[nodiscard]] const std::vector<std::u16string>& HasCompletedQuestIds() const {
    return hasCompletedQuestIds_;
  }

  // ---- Costs, play hooks and rewards.
  [[nodiscard]] bool PlayerHasSufficientResourcesToPlay(const Data::Quest& quest) const;
  // The missing amount of each short cost; nothing when none is short.
  [[nodiscard]] std::optional<std::vector<Data::Cost>> GetInsufficientResources(
      const Data::Quest& quest) const;
  void DeductCostsToPlay(const Data::Quest& quest);
  void ProcessOnPlay(Data::Quest& quest);
  void ProcessOnLeave(const Data::Quest& quest) { ProcessFlagChanges(quest.onLeave); }
  void ProcessOnDeath(const Data::Quest& quest) { ProcessFlagChanges(quest.onDeath); }
  void ProcessOnComplete(const Data::Quest& quest);
  // Sets and clears flags, then unlocks and disables quests, in that order.
  void ProcessFlagChanges(const std::optional<Data::FlagChanges>& flagChanges);
  // The rewards, and at the first completion also the first rewards.
  void GrantRewards(const Data::Quest& quest, bool firstCompletion = false);
  void FireOnComplete(const Data::Quest& quest, bool firstCompletion) {
    OnQuestCompleted.Raise(quest, firstCompletion);
  }

  // ---- Star difficulty.
  static constexpr int32_t MAX_STAR_DIFFICULTY = 20;
  [[nodiscard]] int32_t GetStarDifficultyForQuest(std::u16string_view questId) const;
  void SetStarDifficultyForQuest(int32_t difficulty, std::u16string_view questId);
  void LimitStarDifficultiesForAllQuests();
  [[nodiscard]] int32_t GetAspiringStarDifficulty(std::u16string_view questId) const;
  // A new id is appended; a known one keeps the larger of its level and the new one.
  void SetAspiringStarDifficulty(std::u16string_view questId, int32_t difficulty);
  void RemoveAspiringStarDifficulty(std::u16string_view questId);
  [[nodiscard]] bool HasAspiringStarDifficulties() const { return !aspiringStarDifficultyIds_.empty(); }
  [[nodiscard]] const std::vector<std::u16string>& AspiringStarDifficultyIds() const {
    return aspiringStarDifficultyIds_;
  }
  [[nodiscard]] const std::vector<int32_t>& AspiringStarDifficulties() const {
    return aspiringStarDifficulties_;
  }
  // The star levels of the available location quests, summed.
  [[nodiscard]] int32_t GetTotalStars() const;
  std::optional<std::u16string> pendingIncreaseStarForQuestId;
  int32_t pendingIncreaseStarDifficultyForQuest = 0;

  // ---- The "quest_data" save section (the offline farming part included).
  [[nodiscard]] std::u16string Serialize() const;
  void Parse(std::u16string_view sjson);
  void ClearProgress();

 private:
  void GrantRewardList(const Data::Quest& quest, std::vector<Data::Cost> rewards);
  void AddQuestsOfFile(const std::vector<Data::Quest>& records);
  void AddQuest(const QuestPtr& quest);
  void AddGroups(const std::optional<std::vector<Data::QuestGroup>>& groups);
  void ReportIdsThatExtendOthers() const;
  // The record of that level on the chain that starts at root; nothing when the chain lacks it.
  [[nodiscard]] static QuestPtr WalkChain(const QuestPtr& root, int32_t difficulty);
  void InsertOrdered(std::vector<QuestPtr>& list, const QuestPtr& quest);

  static void AddOnce(std::vector<std::u16string>& list, std::u16string_view id);
  static void RemoveAll(std::vector<std::u16string>& list, std::u16string_view id);
  [[nodiscard]] static bool Contains(const std::vector<std::u16string>& list, std::u16string_view id);

  std::vector<QuestPtr> quests_;
  std::unordered_map<std::u16string, QuestPtr> questsDict_;
  std::vector<GroupPtr> questGroups_;
  std::unordered_map<std::u16string, GroupPtr> questGroupDict_;
  std::vector<QuestPtr> availableQuests_;
  std::vector<QuestPtr> availableWorkstationQuests_;
  std::set<std::u16string, std::less<>> availableWorkstationQuestIds_;
  std::vector<std::u16string> hasSeenQuestIds_;
  std::vector<std::u16string> hasPlayedQuestIds_;
  std::vector<std::u16string> hasCompletedQuestIds_;
  std::map<std::u16string, int32_t, std::less<>> starDifficultyDict_;
  std::vector<std::u16string> aspiringStarDifficultyIds_;
  std::vector<int32_t> aspiringStarDifficulties_;
};

}  // namespace glyphrun
