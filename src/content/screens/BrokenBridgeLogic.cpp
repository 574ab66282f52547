// The broken bridge's wait for the hero, its pause and its message.
#include "content/screens/BrokenBridgeLogic.h"

#include "actors/ActorRun.h"
#include "actors/Hero.h"
#include "content/screens/StoryScene.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "game/level/RunMath.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun {

// Runs a one-way sequence from waiting to pause to message, driven by UpdateTic, with SetState
// zeroing the tic count at each change. Entering Dialog shows the message and subscribes to its
// single button, and the press completes the quest. The subscription lasts until that press or
// until OnDestroy.
std::u16string_view BrokenBridgeLogic::StateName(State s) {
  switch (s) {
    case State::Waiting:
      return u"Waiting";
    case State::SmallPause:
      return u"SmallPause";
    case State::Dialog:
      return u"Dialog";
  }
  return u"?";
}

void BrokenBridgeLogic::OnDestroy() {
  pressed_.Unsubscribe();
  Decoration::OnDestroy();
}

void BrokenBridgeLogic::SetState(State newState) {
  // Traced before the fields change, so the line still holds the old state and how long it lasted.
  StoryScene::Trace("BrokenBridgeLogic", StateName(newState), static_cast<int32_t>(newState),
                    StateName(currentState), static_cast<int32_t>(currentState), elapsedStateTics);
  currentState = newState;
  elapsedStateTics = 0;
  if (newState != State::Dialog) return;
  StoryScene::PlaySound(u"prompt_choice");
  GameStates* game = GameStates::Singleton();
  if (!game) return;
  game->ShowPlayChoiceDialog(MESSAGE, Te::xt(u"Leave"), Binding::Action::Leave);
  // Looked up only after the show call; a missing dialog or button leaves nothing subscribed.
  PlayChoiceDialog* dialog = game->playChoiceDialog.get();
  if (DialogButton* button = dialog ? dialog->buttonSingle.get() : nullptr) {
    pressed_ = button->OnPressed.SubscribeScoped(this, [this](DialogButton* b) { HandleButtonPressed(b); });
  }
}

void BrokenBridgeLogic::HandleButtonPressed(DialogButton* /*button*/) {
  // Dropped first, so a second press can't complete the quest again.
  pressed_.Unsubscribe();
  if (GameStates* game = GameStates::Singleton()) game->CompleteQuest(true);
}

void BrokenBridgeLogic::UpdateTic() {
  Decoration::UpdateTic();
  elapsedStateTics = RunMath::Add(elapsedStateTics, 1);
  switch (currentState) {
    case State::Waiting: {
      // A hero already past the bridge counts as near.
      const Hero* hero = ActorRun::TheHero();
      // With the bridge at 100, a hero at 88 is 12 away and starts the pause; at 87 he does not.
      if (hero && PositionX - hero->PositionX <= DIALOG_DISTANCE) SetState(State::SmallPause);
      break;
    }
    case State::SmallPause:
      if (elapsedStateTics >= PAUSE_TICS) SetState(State::Dialog);
      break;
    case State::Dialog:
      break;
  }
}

}  // namespace glyphrun
