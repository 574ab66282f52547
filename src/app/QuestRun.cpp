// Starting and watching a location run from the command line.
#include "app/QuestRun.h"

#include "app/NewestSlot.h"

#include <cstdio>

#include "engine/Application.h"
#include "engine/Text.h"
#include "foundation/AdditionalSettings.h"
#include "foundation/Localization.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "foundation/records/Quest.h"
#include "game/GameStates.h"
#include "game/MainInstantiator.h"
#include "game/NewGame.h"
#include "game/level/Level.h"
#include "game/quests/QuestController.h"
#include "items/ItemFactory.h"
#include "persistence/CloudOneStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"
#include "ui/SequentialPopupManager.h"

namespace glyphrun {

void QuestRun::AfterFrame() {
  GameStates* states = GameStates::Singleton();
  if (!states || missing_ || starsMissing_) return;
  if (!started_) {
    // As from the location screen: once the start-up is complete and every item is known.
    if (!NewestSlot::Ready(*states)) return;
    QuestController* quests = QuestController::singleton();
    started_ = true;
    const std::u16string id = engine::Utf8ToUtf16(questId_);
    const GameStates::QuestPtr quest = quests->QuestExists(id) ? quests->GetQuestById(id) : nullptr;
    if (!quest) {
      missing_ = true;
      Utils::LogError(u"--quest: there is no quest " + id);
      return;
    }
    if (stars_ && !quests->HasQuestByIdAndDifficulty(id, *stars_)) {
      starsMissing_ = true;
      Utils::LogError(u"--stars: quest " + id + u" has no star difficulty " + ToText(*stars_));
      return;
    }
    stateSub_ = states->OnStateChanged.Subscribe(states, [this](GameStates::State now, GameStates::State) {
      if (now == GameStates::State::HeadDroppingDeath) died_ = true;
    });
    // A scene may complete the run itself, without the level's own end.
    completeSub_ = quests->OnQuestCompleted.Subscribe(quests, [this, id](const Data::Quest& done, bool) {
      if (done.id == id) completed_ = true;
    });
    // The newest slot is loaded as Play would load it, and without one the game starts as the
    // menu's new game does (its save then opens the first tab); then the quest is picked as on
    // the location screen. A slot that does not load still lets the quest play.
    const bool newGame = !GameSave::selectedSaveFile || GameSave::selectedSaveFile->IsNew();
    (void)NewestSlot::Load(*states, u"--quest");
    // The opening scene puts the first location on offer before it starts it.
    if (newGame && id == states->firstQuestId) quests->MakeAvailable(id);
    // After the load, which brings the saved star difficulties.
    if (stars_) quests->SetStarDifficultyForQuest(*stars_, id);
    states->HandleOnQuestSelected(quest);
    return;
  }
  if (states->level && states->level->levelComplete) completed_ = true;
  using S = GameStates::State;
  const S now = states->CurrentState();
  // With the item screen unlocked a finished location waits on the pause dialog, and only its
  // Leave completes the quest and fades out with the save; so it is pressed as a player would,
  // once the dialog stands still.
  // An item-found pop-up in play waits for a key: it is confirmed as a player would, once it
  // stands still.
  if (now == S::SequentialPopupRewards && !states->isTransitioning) {
    const SequentialPopupManager* popups = SequentialPopupManager::singleton();
    DialogNineSlice* shown = popups ? popups->PopupOf(popups->currentMode) : nullptr;
    if (shown && shown->CurrentState() == DialogNineSlice::State::Idle) shown->Hide();
    return;
  }
  if (completed_ && now == S::PlayPaused && !states->isTransitioning) {
    PlayChoiceDialog* dialog = states->playChoiceDialog.get();
    DialogButton* leave = dialog ? dialog->button1.get() : nullptr;
    if (leave && dialog->CurrentState() == DialogNineSlice::State::Idle) leave->FireOnPressed();
    return;
  }
  // The run is over once the machine is back on a menu tab after it; the game stops there.
  const bool onTab =
      now == S::QuestScreen || now == S::WorkstationScreen || now == S::ItemScreen || now == S::CustomQuests;
  if (now == S::Playing) played_ = true;
  if (played_ && !completed_ && !died_ && onTab && !states->isTransitioning) left_ = true;
  if ((completed_ || died_ || left_) && onTab && !states->isTransitioning) engine::Application::Quit();
}

int QuestRun::Finish() {
  const char* outcome = missing_        ? "not found"
                        : starsMissing_ ? "no such star difficulty"
                        : completed_    ? "completed"
                        : died_         ? "hero died"
                        : left_         ? "left"
                                        : "still running";
  std::printf("quest %s: %s\n", questId_.c_str(), outcome);
  std::fflush(stdout);
  return missing_ || starsMissing_ ? 1 : 0;
}

}  // namespace glyphrun
