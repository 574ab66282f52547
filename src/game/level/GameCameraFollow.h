// Makes an actor copy the camera's position (each coordinate by its own switch) once its
// binding has received the camera.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace glyphrun {

class Character;
class GameCamera;
class GameCameraBinding;

class GameCameraFollow : public engine::Component {
 public:
  bool followX = true;
  bool followY = true;
  bool followZ = true;
  engine::Handle<Character> myCharacter;
  engine::Handle<GameCameraBinding> cameraBinding;
  GameCamera* gameCam = nullptr;
  bool bound = false;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void HandleCharacterTic(Character* character);
  void HandleCameraPosChanged(GameCamera* camera);

  engine::Subscription ticSubscription_;
  engine::Subscription cameraSubscription_;
};

}  // namespace glyphrun
