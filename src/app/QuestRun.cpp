// Starting and watching a location run from the command line.
#include "app/QuestRun.h"

#include <cstdio>

#include "engine/Text.h"
#include "foundation/Utils.h"
#include "game/GameStates.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"

namespace glyphrun {

void QuestRun::AfterFrame() {
  GameStates* states = GameStates::Singleton();
  if (!states || missing_) return;
  if (!started_) {
    QuestController* quests = QuestController::singleton();
    if (!states->hasBooted() || !quests) return;
    started_ = true;
    const std::u16string id = engine::Utf8ToUtf16(questId_);
    const GameStates::QuestPtr quest = quests->QuestExists(id) ? quests->GetQuestById(id) : nullptr;
    if (!quest) {
      missing_ = true;
      Utils::LogError(u"--quest: there is no quest " + id);
      return;
    }
    stateSub_ = states->OnStateChanged.Subscribe(states, [this](GameStates::State now, GameStates::State) {
      if (now == GameStates::State::HeadDroppingDeath) died_ = true;
    });
    // The main menu makes the play objects; then the quest is picked as on the location screen.
    states->SetState(GameStates::State::MainMenu);
    states->HandleOnQuestSelected(quest);
    return;
  }
  if (states->level && states->level->levelComplete) completed_ = true;
}

int QuestRun::Finish() {
  const char* outcome = missing_     ? "not found"
                        : completed_ ? "completed"
                        : died_      ? "hero died"
                                     : "still running";
  std::printf("quest %s: %s\n", questId_.c_str(), outcome);
  std::fflush(stdout);
  return missing_ ? 1 : 0;
}

}  // namespace glyphrun
