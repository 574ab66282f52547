// The three steps of the hard section's end, on its foe's tics.
#include "actors/GateHardSectionEnd.h"

#include <utility>

#include "actors/ActorRun.h"
#include "actors/Enemy.h"
#include "actors/Hero.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"

namespace glyphrun {

// Steps a three-state watch from the tics of the Enemy on its own object. Start subscribes to that
// foe, HandleTic moves currentState forward by at most one state a tic, and OnDestroy gives the
// subscription back while the foe can still be reached. Without a foe no tic arrives and the state
// stays as it is.
void GateHardSectionEnd::Start() {
  foe_ = engine::Handle<Enemy>(GetComponent<Enemy>());
  if (Enemy* foe = foe_.get()) tic_ = foe->OnUpdateTic.Subscribe(this, [this](Character*) { HandleTic(); });
}

void GateHardSectionEnd::OnDestroy() {
  if (Enemy* foe = foe_.get()) foe->OnUpdateTic.Unsubscribe(std::exchange(tic_, {}));
  foe_.reset();
}

void GateHardSectionEnd::HandleTic() {
  Level* level = ActorRun::TheLevel();
  if (!level) return;
  GameCamera& camera = level->gameCamera();
  switch (currentState) {
    case State::Waiting:
      if (level->SecondsLeft() < 1 && level->enemies.size() == 1) {
        currentState = State::LevelEnded;
        camera.SetupLerpToPos(static_cast<float>(camera.PositionX), static_cast<float>(camera.PositionY),
                              static_cast<float>(camera.PositionZ), 0);
      }
      break;
    case State::LevelEnded: {
      const Hero* hero = ActorRun::TheHero();
      // The lead must be more than 28 columns: with the camera at 100, a hero at 128 still waits
      // and one at 129 ends the section.
      if (hero && static_cast<int64_t>(hero->PositionX) - camera.PositionX > HERO_LEAD_DONE)
        currentState = State::Done;
      break;
    }
    case State::Done:
      break;
  }
}

}  // namespace glyphrun
