// --quest ID: loads the newest slot once the save back end has loaded, starts a location as if
// picked on the location screen, leaves it when it is over (through the pause dialog if asked),
// stops on the menu tab that follows and says whether it completed, the hero died, it was left
// (a scene ended it) or it runs on.
// With --stars N the location plays at that star difficulty, as if the player had reached it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Event.h"

namespace glyphrun {

class QuestRun {
 public:
  explicit QuestRun(std::string questId, std::optional<int32_t> stars = std::nullopt)
      : questId_(std::move(questId)), stars_(stars) {}

  // After each engine frame: starts the run once the start-up is complete and the back end
  // has loaded, then watches it.
  void AfterFrame();
  // Prints the outcome line; the exit code (1 when the quest or its star difficulty does not exist).
  [[nodiscard]] int Finish();

 private:
  std::string questId_;
  std::optional<int32_t> stars_;

  bool started_ = false;
  bool missing_ = false;
  bool starsMissing_ = false;
  bool completed_ = false;
  bool died_ = false;
  // The run was left without completing it (a scene that ends the quest).
  bool played_ = false;
  bool left_ = false;
  engine::Subscription stateSub_;
  engine::Subscription completeSub_;
};

}  // namespace glyphrun
