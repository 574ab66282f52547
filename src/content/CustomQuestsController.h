// The quest board's controller, in its least form: the enabled definitions of its file (one
// quest each) start at the first location start, their scripts run by the script bindings'
// glue. Its screens, offers, rewards and saved quests come with the board itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/DateTime.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "foundation/KeptSection.h"

namespace glyphrun {

class CustomQuestsScreen;
class Item;
class Level;
namespace Data {
struct Quest;
struct CustomQuest;
struct CustomQuestInstance;
}  // namespace Data

// Its section of the progress data is written back as it was read, until it keeps its own.
class CustomQuestsController : public engine::Component,
                               public engine::Singleton<CustomQuestsController>,
                               public KeptSection {
 public:
  using QuestPtr = std::shared_ptr<Data::Quest>;

  // What runs the quests' scripts, made at the first location start with quests to run.
  class Scripts {
   public:
    virtual ~Scripts() = default;
    // Compiles and starts the offered quests in order, each added to activeQuests and
    // reported by OnQuestStarted.
    virtual void Start(const std::vector<std::shared_ptr<const Data::CustomQuest>>& offered) = 0;
    virtual void OnLocationStart(Level& level) = 0;
    virtual void Update() = 0;
    virtual void UpdateTic() = 0;
  };
  // Ask: the script bindings fill it when they register their components; while it is empty
  // the quests do not start and an error says so.
  static inline std::function<std::unique_ptr<Scripts>(CustomQuestsController& board)> makeScripts;

  [[nodiscard]] static CustomQuestsController* singleton() { return instance(); }

  CustomQuestsController();
  ~CustomQuestsController() override;

  // "definitionsFile": a text asset, one definition record per line.
  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  // The waits of the quests' scripts, once a frame.
  void Update() override;

  using InstancePtr = std::shared_ptr<Data::CustomQuestInstance>;

  bool HasQueststoneUnlocked = false;
  // The quests on the board; none are started yet.
  std::vector<InstancePtr> activeQuests;
  // 0 once the first-time steps are over.
  int32_t ftueStep = 0;
  engine::Handle<CustomQuestsScreen> customQuestsScreen;
  engine::Event<const std::shared_ptr<Data::CustomQuestInstance>&> OnQuestCompleted;
  engine::Event<const std::shared_ptr<Data::CustomQuestInstance>&> OnQuestStarted;
  // Epic quests come with the board: none is active or was ever completed.
  [[nodiscard]] int32_t GetCompletedCount(std::u16string_view /*questId*/) const { return 0; }
  [[nodiscard]] bool IsActive(std::u16string_view /*questId*/) const { return false; }

  // The quest to play instead of the picked one (the same one here).
  [[nodiscard]] QuestPtr HandlePreLoc(const QuestPtr& quest) { return quest; }
  void ConnectToAnvilScreen() {}
  // The hourglass's clock steps; the board keeps no basic quests or epic cooldown yet.
  void ClearAllBasicQuests() {}
  void GenerateRandomBasicQuest() {}
  void ClearEpicCooldown() {}
  void ConnectToCauldronScreen() {}
  // The star difficulty that decides whether a location row opens its sub-menu; the board has
  // no override yet, so it is the one given.
  [[nodiscard]] int32_t OverrideLocationDifficulty(const Data::Quest& /*quest*/, int32_t difficulty) const {
    return difficulty;
  }
  // Whether an epic quest was completed at least once; none can be yet.
  [[nodiscard]] bool IsEpicCompleted(std::u16string_view /*questId*/) const { return false; }
  // Each tic of play: the level's update functions, then each quest's "OnTic".
  void UpdateTic();

  // ---- The quest scripts' requests.
  // Marks the quest completed and reports it; false when it was already.
  bool CompleteQuest(const InstancePtr& quest);
  int32_t defaultCooldownSeconds = 3600;
  void SetCooldown(const InstancePtr& quest, int32_t seconds);
  // The end of the quest's cooldown; the earliest date when it has none.
  [[nodiscard]] engine::DateTime CooldownEnd(const InstancePtr& quest) const;
  // Locations made by scripts live as long as the board: their binding objects do not own them.
  void KeepLocation(std::shared_ptr<Data::Quest> location) {
    customLocations_.push_back(std::move(location));
  }

  // ---- The quests' scripts.
  [[nodiscard]] const std::vector<std::shared_ptr<const Data::CustomQuest>>& definitions() const {
    return definitions_;
  }
  // None before the first location start with quests to run.
  [[nodiscard]] Scripts* scripts() const { return scripts_.get(); }

  // Offers, removals and epic quests come with the board's screen: until then no offer is
  // found, and nothing is removed, abandoned or generated.
  [[nodiscard]] std::shared_ptr<Data::CustomQuest> GetQuestDefinitionById(
      std::u16string_view /*questId*/) const {
    return nullptr;
  }
  InstancePtr CreateQuest(const std::shared_ptr<Data::CustomQuest>& /*questDef*/, bool /*startQuest*/) {
    return nullptr;
  }
  void AbandonQuest(const InstancePtr& /*quest*/) {}
  void RemoveQuest(std::u16string_view /*questId*/) {}
  void GenerateEpic(const std::shared_ptr<Data::CustomQuest>& /*questDef*/) {}
  // The board's next location goal; none until the board lands.
  int32_t nextLocationGoalStars = 0;
  [[nodiscard]] std::u16string GetNextLocationGoalId() const { return {}; }
  [[nodiscard]] std::u16string GetNextLocationGoalName() const { return {}; }
  // The first revealed, incomplete legend quest of the scene, or none.
  [[nodiscard]] const Data::CustomQuest* GetIncompleteAvailableLegend() const { return nullptr; }

  // asked by the board's screens
  enum class FTUEStep : int32_t {
    UnlockBasicQuests = 0,
    CompleteFirstBasicQuest = 1,
    CompleteFirstEpicQuest = 2,
    CompleteSecondEpicQuest = 3,
    FtueDone = 4,
  };
  engine::Event<const InstancePtr&, int32_t> OnQuestProgress;
  engine::DateTime nextSpawnDate;
  [[nodiscard]] std::vector<std::shared_ptr<const Data::CustomQuest>> EpicQuestsUnlocked() const {
    return {};
  }
  [[nodiscard]] std::vector<InstancePtr> EpicQuestsActive() const { return {}; }
  [[nodiscard]] int32_t EpicQuestsCompletedCount() const { return 0; }
  [[nodiscard]] int32_t EpicQuestsTotal() const { return 0; }
  [[nodiscard]] bool IsEpicRevealed(std::u16string_view /*questId*/) const { return false; }
  void SetEpicRevealed(std::u16string_view /*questId*/) {}
  [[nodiscard]] std::optional<std::u16string> GetNextEpicToUnlock() { return std::nullopt; }
  [[nodiscard]] bool EdgeCaseWhereQuestsAreBlank() const { return false; }
  void HandleScreenUpdateContents() {}
  void HandleQuestButtonPressed(const InstancePtr& /*quest*/) {}
  void UpdateBadge() {}
  void SetSeen(const InstancePtr& /*quest*/, bool /*seen*/) {}
  void ReplayQuest(const Data::CustomQuest& /*questDef*/) {}
  Item* ClaimReward(const InstancePtr& /*quest*/) { return nullptr; }
  [[nodiscard]] bool IsQuestLoading(const Data::CustomQuest& /*questDef*/) const { return false; }
  [[nodiscard]] std::optional<std::u16string> GetQuestRestriction(
      const Data::CustomQuest& /*questDef*/) const {
    return std::nullopt;
  }
  [[nodiscard]] bool IsOnCooldown(const Data::CustomQuest& /*questDef*/) const { return false; }
  [[nodiscard]] std::u16string GetNextSpawnTimeRemainingString() const { return {}; }

 private:
  void LoadDefinitions();
  // On the first location start, once the hero is there: the glue starts the offered quests.
  void StartQuests();
  void OnLocationStart(Level& level);

  std::string definitionsFile_;
  std::vector<std::shared_ptr<const Data::CustomQuest>> definitions_;
  bool questsStarted_ = false;
  std::unique_ptr<Scripts> scripts_;
  std::vector<std::pair<int32_t, engine::DateTime>> cooldowns_;
  std::vector<std::shared_ptr<Data::Quest>> customLocations_;
};

}  // namespace glyphrun
