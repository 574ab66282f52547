// Binding to the camera on the actor's first tic that has it, then following each move.
#include "game/level/GameCameraFollow.h"

#include "actors/Character.h"
#include "engine/TemplateFields.h"
#include "game/level/GameCamera.h"
#include "game/level/GameCameraBinding.h"

namespace glyphrun {

void GameCameraFollow::ReadFields(const engine::TemplateFields& fields) {
  followX = fields.Bool("followX", followX);
  followY = fields.Bool("followY", followY);
  followZ = fields.Bool("followZ", followZ);
}

void GameCameraFollow::Awake() {
  myCharacter = engine::Handle<Character>(GetComponent<Character>());
  cameraBinding = engine::Handle<GameCameraBinding>(GetComponent<GameCameraBinding>());
  if (myCharacter) {
    ticSubscription_ =
        myCharacter->OnUpdateTic.Subscribe(this, [this](Character* c) { HandleCharacterTic(c); });
  }
}

void GameCameraFollow::HandleCharacterTic(Character* /*character*/) {
  if (bound || !cameraBinding || !cameraBinding->gameCamera) return;
  bound = true;
  if (myCharacter) myCharacter->OnUpdateTic.Unsubscribe(ticSubscription_);
  ticSubscription_ = {};
  gameCam = cameraBinding->gameCamera;
  cameraSubscription_ =
      gameCam->OnPosChanged.Subscribe(this, [this](GameCamera* cam) { HandleCameraPosChanged(cam); });
}

void GameCameraFollow::HandleCameraPosChanged(GameCamera* camera) {
  if (!myCharacter) return;
  if (followX) myCharacter->PositionX = camera->PositionX;
  if (followY) myCharacter->PositionY = camera->PositionY;
  if (followZ) myCharacter->PositionZ = camera->PositionZ;
}

void GameCameraFollow::OnDestroy() {
  if (myCharacter && ticSubscription_) myCharacter->OnUpdateTic.Unsubscribe(ticSubscription_);
  // The subscriptions are owned by this component, so they also end with it; the camera
  // may be gone already when the level went first.
  ticSubscription_ = {};
  cameraSubscription_ = {};
}

}  // namespace glyphrun
