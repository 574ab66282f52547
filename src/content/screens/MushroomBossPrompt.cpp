// The prompt shown 40 tics after the forest's boss falls, and its one button.
#include "content/screens/MushroomBossPrompt.h"

#include "content/story/bosses/MushroomBoss.h"
#include "engine/Event.h"
#include "engine/Input.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "ui/DialogButton.h"
#include "ui/PlayChoiceDialog.h"

namespace glyphrun {

namespace {

// A scoped subscription ends with its holder, so it is kept in a static that outlives ShowPrompt.
// There is one slot: a new prompt replaces the link of the one before.
engine::ScopedSubscription& ContinuePressed() {
  static engine::ScopedSubscription subscription;
  return subscription;
}

void ShowPrompt(std::u16string_view message) {
  GameStates* game = GameStates::Singleton();
  if (!game) return;
  game->ShowPlayChoiceDialog(Te::xt(message), Te::xt(u"Continue"), engine::KeyCode::Return);
  PlayChoiceDialog* dialog = game->playChoiceDialog.get();
  DialogButton* button = dialog ? dialog->buttonSingle.get() : nullptr;
  if (!button) return;
  ContinuePressed() = button->OnPressed.SubscribeScoped([](DialogButton*) {
    // Dropped on the first press, so a later press of the same button does not set Playing again.
    // The handler captures nothing and looks the game up afresh.
    ContinuePressed().Unsubscribe();
    if (GameStates* g = GameStates::Singleton()) g->SetState(GameStates::State::Playing);
  });
}

}  // namespace

void InstallMushroomBossPrompt() {
  MushroomBoss::showOutroPrompt = ShowPrompt;
}

}  // namespace glyphrun
