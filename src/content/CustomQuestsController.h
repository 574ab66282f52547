// The quest board's controller. The desktop scene has none until the quest board lands; the
// state machine then treats the quest stone as locked and every quest as played as picked.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Singleton.h"
#include "persistence/KeptSection.h"

namespace glyphrun {

class CustomQuestsScreen;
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

  [[nodiscard]] static CustomQuestsController* singleton() { return instance(); }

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
  void ConnectToCauldronScreen() {}
  // The location screen's difficulty override; no quest is overridden.
  // The star difficulty that decides whether a location row opens its sub-menu; the board has
  // no override yet, so it is the one given.
  [[nodiscard]] int32_t OverrideLocationDifficulty(const Data::Quest& /*quest*/, int32_t difficulty) const {
    return difficulty;
  }
  // Whether an epic quest was completed at least once; none can be yet.
  [[nodiscard]] bool IsEpicCompleted(std::u16string_view /*questId*/) const { return false; }
  void UpdateTic() {}

  // The board's definitions, removals and epic quests come with the board itself: there is no
  // definition to find, and nothing to remove, abandon or generate.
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
};

}  // namespace glyphrun
