// The quest board: its definitions, the quests on it, the player's record of each quest, the
// tutorial steps, the epic chain and its timer, rewards, and its section of the progress data.
// The quests' programs run on the board's own script machine, which the script bindings give it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/SlimValue.h"

namespace glyphrun {

class CustomQuestsScreen;
class Item;
class Level;
namespace Data {
struct Quest;
struct CustomQuest;
struct CustomQuestInstance;
}  // namespace Data

// The state the quest-stone tab shows; the tab itself is a screen and listens for it.
enum class QuestStoneBadge : int32_t {
  Idle = 0,
  UnlockAvailable = 1,
  RewardAvailable = 2,
  KiTreasureAvailable = 3
};

class CustomQuestsController : public engine::Component, public engine::Singleton<CustomQuestsController> {
 public:
  using QuestPtr = std::shared_ptr<Data::Quest>;
  using DefPtr = std::shared_ptr<const Data::CustomQuest>;
  using InstancePtr = std::shared_ptr<Data::CustomQuestInstance>;

  enum class FTUEStep : int32_t {
    UnlockBasicQuests = 0,
    CompleteFirstBasicQuest = 1,
    CompleteFirstEpicQuest = 2,
    CompleteSecondEpicQuest = 3,
    FtueDone = 4,
  };

  struct PlayerQuestRecord {
    std::u16string questId;
    bool unlocked = false;
    int32_t completedCount = 0;
    int64_t cooldownTimestamp = 0;  // Unix seconds, UTC; 0 or less: none
  };

  // The board's script machine: made by the script bindings (the quest programs' scopes, the
  // game events handed to them). Every call into a program keeps the language's time budget and
  // reports an error that escapes it through the machine, so the board's own steps always finish.
  class Scripts {
   public:
    using Loaded = std::function<void(bool loaded, const std::vector<std::u16string>& errors)>;
    virtual ~Scripts() = default;
    virtual void InitRuneweave() = 0;
    // Gives the instance its script object and program; `done` now (cached) or in a later frame.
    virtual void LoadProgram(const DefPtr& questDef, const InstancePtr& quest, Loaded done) = 0;
    [[nodiscard]] virtual bool IsCompiling(const DefPtr& questDef) const = 0;
    // The whole program once from the top, then, with `callInit`, the definition's init function.
    virtual void RunProgram(const InstancePtr& quest, bool callInit) = 0;
    // The program's function of that name without arguments; `whenDefined` skips a missing one.
    virtual void Call(const InstancePtr& quest, std::u16string_view function, bool whenDefined) = 0;
    // The program's own values, as saved: no functions, objects, "hero" or "level".
    [[nodiscard]] virtual std::optional<SlimMap> Variables(const InstancePtr& quest) = 0;
    // The instance's script object lets go of everything it holds.
    virtual void Drop(const InstancePtr& quest) = 0;
    // The tic's steps 2 to 5: model caches, level updates, "OnTic", queued results.
    virtual void UpdateTic() = 0;
    // Each quest's waits, once a frame.
    virtual void Update() = 0;
    [[nodiscard]] virtual QuestPtr HandlePreLoc(const QuestPtr& questData) = 0;
    [[nodiscard]] virtual int32_t OverrideLocationDifficulty(const Data::Quest& questData,
                                                             int32_t difficulty) = 0;
    virtual void HandleQuestButtonPressed(const InstancePtr& quest) = 0;
    virtual void ConnectToAnvilScreen() = 0;
    virtual void ConnectToCauldronScreen() = 0;
  };
  // Ask: filled by the script bindings when they register their components.
  static inline std::function<std::unique_ptr<Scripts>(CustomQuestsController& board)> makeScripts;

  // Ask: what the board screen answers, filled by the state machine at start-up.
  struct Screen {
    std::function<void()> markDirty;
    std::function<void(const DefPtr& questDef, const std::u16string& error)> showRowError;
    std::function<void(const InstancePtr& quest)> closeRow;
    // The item screen is opening a treasure: a quest ready then is neither listed nor started.
    std::function<bool()> isOpeningTreasure;
  };
  Screen screen;

  [[nodiscard]] static CustomQuestsController* singleton() { return instance(); }
  static constexpr int32_t MAX_CONCURRENT_BASIC_QUESTS = 3;

  CustomQuestsController();
  ~CustomQuestsController() override;

  // "definitionsFile" (asset path), "questSpawnRate", "defaultCooldown".
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;

  // ---- Data.
  std::vector<DefPtr> questDefinitions;
  std::map<std::u16string, DefPtr, std::less<>> questDefinitionsById;
  std::vector<DefPtr> countableEpicQuests;
  std::vector<std::u16string> startingQuests;
  std::vector<InstancePtr> activeQuests;
  std::vector<std::pair<std::u16string, PlayerQuestRecord>> questRecords;
  std::vector<std::u16string> epicQuestsRevealed;
  FTUEStep ftueStep = FTUEStep::UnlockBasicQuests;
  int32_t questCounter = 0;
  int32_t completedQuestsCount = 0;
  engine::DateTime nextSpawnDate;
  bool epicSpawnPending = false;
  engine::DateTime lastBasicQuestDate;
  int32_t questSpawnRate = 28800;
  int32_t defaultCooldown = 86400;
  std::array<int32_t, 8> workLocationStarLevels{};
  int32_t nextLocationGoalStars = -1;
  std::u16string nextLocationGoalName;
  std::optional<std::u16string> nextEpicToUnlockId;
  bool dirtyNextEpicToUnlockId = true;
  std::vector<DefPtr> questDefsLoading;
  std::set<std::u16string> skipCompileOnCompleteEventForQuests;
  engine::Handle<CustomQuestsScreen> customQuestsScreen;
  bool initialized = false;

  engine::Event<const InstancePtr&> OnQuestStarted;
  engine::Event<const InstancePtr&, int32_t> OnQuestProgress;
  engine::Event<const InstancePtr&> OnQuestCompleted;
  // The tab's state changed (UpdateBadge, an unseen quest).
  engine::Event<QuestStoneBadge> OnBadgeChanged;
  QuestStoneBadge badge = QuestStoneBadge::Idle;

  // ---- Queries.
  [[nodiscard]] static bool HasQueststoneUnlocked();
  [[nodiscard]] const std::vector<DefPtr>& QuestDefinitions() const { return questDefinitions; }
  [[nodiscard]] const std::vector<InstancePtr>& ActiveQuests() const { return activeQuests; }
  [[nodiscard]] DefPtr GetQuestDefinitionById(std::u16string_view questId) const;
  PlayerQuestRecord& GetOrCreatePlayerQuestRecord(std::u16string_view questId);
  [[nodiscard]] const PlayerQuestRecord* FindRecord(std::u16string_view questId) const;
  [[nodiscard]] std::vector<DefPtr> EpicQuestsUnlocked() const;
  [[nodiscard]] std::vector<InstancePtr> EpicQuestsActive() const;
  [[nodiscard]] int32_t EpicQuestsActiveCount() const;
  [[nodiscard]] int32_t EpicQuestsCompletedCount() const;
  [[nodiscard]] int32_t EpicQuestsTotal() const { return static_cast<int32_t>(countableEpicQuests.size()); }
  [[nodiscard]] bool IsEpicRevealed(std::u16string_view questId) const;
  [[nodiscard]] int32_t GetCompletedCount(std::u16string_view questId) const;
  [[nodiscard]] bool IsEpicCompleted(std::u16string_view questId) const {
    return GetCompletedCount(questId) > 0;
  }
  [[nodiscard]] bool IsEpicUnlocked(std::u16string_view epicId) const;
  [[nodiscard]] bool IsActive(std::u16string_view questId) const;
  [[nodiscard]] bool IsOnCooldown(const Data::CustomQuest& questDef) const;
  [[nodiscard]] bool IsOnCooldown(std::u16string_view epicId) const;
  [[nodiscard]] engine::DateTime GetQuestPlayableDate(const Data::CustomQuest& questDef) const;
  [[nodiscard]] std::optional<std::u16string> GetQuestLocationRequirement(
      const Data::CustomQuest& questDef) const;
  [[nodiscard]] std::optional<std::u16string> GetQuestRestriction(const Data::CustomQuest& questDef) const;
  // Throws when the location has no quest at that difficulty or below.
  [[nodiscard]] static std::u16string GenerateQuestNameAndDifficultyText(std::u16string_view questId,
                                                                         int32_t difficulty);
  [[nodiscard]] static int32_t GetCurrentQuestScene();
  [[nodiscard]] static bool IsQuestAssociatedWithCurrentScene(const Data::CustomQuest& questDef);
  [[nodiscard]] static bool IsCountableEpicQuestForCurrentScene(const Data::CustomQuest& questDef);
  [[nodiscard]] Scripts* scripts() const { return scripts_.get(); }
  [[nodiscard]] Scripts* Machine() const { return scripts_.get(); }

  // ---- Changes.
  void UnlockQuest(const Data::CustomQuest& questDef);
  void SetEpicRevealed(std::u16string_view questId);
  // A negative length is the default cooldown.
  void SetCooldown(const InstancePtr& quest, int32_t cooldown);
  void ClearEpicQuestCooldown(std::u16string_view questId);
  void ClearEpicCooldown();
  void SetStatus(const InstancePtr& quest, std::u16string_view status);
  void SetProgressTitle(const InstancePtr& quest, std::u16string_view title);
  void UpdateProgress(const InstancePtr& quest, int32_t progress, int32_t target,
                      std::optional<int32_t> prevProgress = std::nullopt);
  void SetSeen(const InstancePtr& quest, bool seen);
  void RemoveQuest(std::u16string_view questId);
  void MarkScreenDirty();

  // ---- Section "custom_quests".
  [[nodiscard]] std::u16string Serialize();
  void Parse(std::u16string_view sjson);
  void ClearProgress();

  // ---- Programs.
  InstancePtr CreateQuest(const DefPtr& questDef, bool startQuest);
  void LoadProgram(const DefPtr& questDef, const InstancePtr& quest, Scripts::Loaded onComplete);
  [[nodiscard]] bool IsQuestLoading(const DefPtr& questDef) const;
  void OnQuestReady(const InstancePtr& quest, bool loaded, const std::vector<std::u16string>& errors,
                    bool startQuest);
  void StartQuest(const InstancePtr& quest);
  void ReplayQuest(const DefPtr& questDef);
  void AbandonQuest(const InstancePtr& quest);
  void UpdateTic();

  // ---- Hooks the game calls directly.
  [[nodiscard]] QuestPtr HandlePreLoc(const QuestPtr& questData);
  [[nodiscard]] int32_t OverrideLocationDifficulty(const Data::Quest& questData, int32_t difficulty);
  void HandleQuestButtonPressed(const InstancePtr& quest);
  void ConnectToAnvilScreen();
  void ConnectToCauldronScreen();

  // ---- Spawning, completion, rewards.
  void TrySpawnQuests();
  void UnlockStartingQuests();
  void HandleScreenUpdateContents();
  void GenerateRandomBasicQuest();
  [[nodiscard]] DefPtr SelectRandomBasicQuest() const;
  [[nodiscard]] const Data::CustomQuest* GetIncompleteAvailableLegend() const;
  std::u16string GetNextLocationGoalId();
  [[nodiscard]] std::u16string GetNextLocationGoalName() const;
  [[nodiscard]] int32_t GetNextLocationGoalStars() const { return nextLocationGoalStars; }
  std::optional<std::u16string> GetNextEpicToUnlock();
  bool GenerateEpic(const DefPtr& questDef);
  [[nodiscard]] bool EdgeCaseWhereQuestsAreBlank() const;
  [[nodiscard]] bool EdgeCaseWhereEpicQuestsFailToUnlock() const;
  [[nodiscard]] bool HasUnlockedFirstEpicForCurrentScene() const;
  [[nodiscard]] std::u16string GetNextSpawnTimeRemainingString() const;
  bool Complete(const InstancePtr& quest);
  void CreateReward(const InstancePtr& quest);
  Item* GrantReward(const InstancePtr& quest);
  Item* ClaimReward(const InstancePtr& quest);
  void CompleteDailyQuestToCompleteLegendQuest();
  void UpdateBadge();
  // The hourglass's clock steps: the board keeps its basic quests.
  void ClearAllBasicQuests() {}

  // Locations made by scripts live as long as the board: their binding objects do not own them.
  void KeepLocation(std::shared_ptr<Data::Quest> location) {
    customLocations_.push_back(std::move(location));
  }
  // The first epic of the edition.
  [[nodiscard]] static std::u16string_view FirstEpicId();

 private:
  void TryInitialize();
  void LoadDefinitions();
  [[nodiscard]] bool IsLoading(const Data::CustomQuest& questDef) const;
  void Unlist(const InstancePtr& quest);
  [[nodiscard]] int64_t UnixNow() const;

  std::string definitionsFile_;
  std::unique_ptr<Scripts> scripts_;
  std::vector<std::shared_ptr<Data::Quest>> customLocations_;
};

[[nodiscard]] std::u16string_view FTUEStepName(CustomQuestsController::FTUEStep step);

}  // namespace glyphrun
