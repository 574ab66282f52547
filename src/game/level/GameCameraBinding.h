// Lets an actor receive the camera of the level that takes it in.
#pragma once

#include "engine/Component.h"

namespace glyphrun {

class GameCamera;

class GameCameraBinding : public engine::Component {
 public:
  // The level's camera once the actor is in a run; the level outlives its actors' bindings.
  GameCamera* gameCamera = nullptr;

  void OnDestroy() override { gameCamera = nullptr; }
};

}  // namespace glyphrun
