// The quest board's script glue: one script machine for the board, one scope per quest, the
// location handed to them at each start, their hooks, waits and queued results.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/CustomQuestsController.h"
#include "script/types/RefCounted.h"

namespace Runeweave {
class Machine;
}

namespace glyphrun {

class RWCustomQuest;
class RWLevel;
class ZidaRaderGameModel;

class CustomQuestScripts final : public CustomQuestsController::Scripts {
 public:
  explicit CustomQuestScripts(CustomQuestsController& board);
  ~CustomQuestScripts() override;

  // The board's glue, or none before its first location start with quests to run.
  [[nodiscard]] static CustomQuestScripts* Of(const CustomQuestsController& board);

  void Start(const std::vector<std::shared_ptr<const Data::CustomQuest>>& offered) override;
  void OnLocationStart(Level& level) override;
  // The waits of the quests' scripts, once a frame.
  void Update() override;
  // Each tic of play: the level's update functions, then each quest's "OnTic".
  void UpdateTic() override;

  [[nodiscard]] RWCustomQuest* QuestObject(std::size_t i) const;
  [[nodiscard]] std::size_t QuestObjectCount() const { return questObjects_.size(); }
  [[nodiscard]] RWLevel* CurrentLevel() const { return level_.get(); }
  [[nodiscard]] Runeweave::Machine* runeweave() const { return runeweave_.get(); }

 private:
  // Calls the hook when the quest's script defines it; a failure is reported and play goes on.
  void CallHook(RWCustomQuest& quest, std::u16string_view hook);
  // The script of that name: the player's own copy in the script folder, else the shipped one.
  [[nodiscard]] static std::optional<std::u16string> LoadScript(std::u16string_view scriptName);

  CustomQuestsController& board_;
  std::unique_ptr<Runeweave::Machine> runeweave_;
  std::shared_ptr<ZidaRaderGameModel> gameModel_;
  std::vector<Runeweave::Ref<RWCustomQuest>> questObjects_;
  Runeweave::Ref<RWLevel> level_;
};

}  // namespace glyphrun
