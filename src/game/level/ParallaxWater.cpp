// Water drift and the camera column.
#include "game/level/ParallaxWater.h"

#include <cstdint>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "game/level/GameCamera.h"
#include "game/level/GameCameraBinding.h"
#include "render/sprites/AsciiAnimation.h"

namespace glyphrun {

namespace {
// Added as unsigned, because signed overflow is undefined and a long drift may pass the int range.
int WrapAdd(int a, int b) {
  return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
}  // namespace

void ParallaxWater::ReadFields(const engine::TemplateFields& f) {
  ParallaxLayer::ReadFields(f);
  waterSpeedX = f.Float("waterSpeedX", waterSpeedX);
  waterSpeedY = f.Float("waterSpeedY", waterSpeedY);
}

void ParallaxWater::Awake() {
  ParallaxLayer::Awake();
  // Looked up once; Update accepts an empty handle and then takes column 0.
  cameraBinding = engine::Handle<GameCameraBinding>(GetComponent<GameCameraBinding>());
}

void ParallaxWater::Update() {
  // This also stops the following of the camera, not just the drift.
  if (!AsciiAnimation::allAnimationsEnabled) return;
  const float dt = Utils::deltaTime();
  fScrollX += dt * waterSpeedX;
  fScrollY += dt * waterSpeedY;
  const GameCameraBinding* binding = cameraBinding.get();
  const GameCamera* camera = binding ? binding->gameCamera : nullptr;
  // Set afresh on each update, since UpdateParallaxX adds the whole drift to it: camera 40 with a
  // drift of 2.6 gives 43.
  parallaxX = camera ? camera->PositionX : 0;
  UpdateParallaxX();
  // There is no vertical following, so the row is the drift alone.
  parallaxY = 0;
  UpdateParallaxY();
}

void ParallaxWater::UpdateParallaxX() {
  parallaxX = WrapAdd(parallaxX, engine::Mathf::RoundToInt(fScrollX));
  ParallaxLayer::UpdateParallaxX();
}

void ParallaxWater::UpdateParallaxY() {
  // Calling this twice without resetting parallaxY adds the drift twice.
  parallaxY = WrapAdd(parallaxY, engine::Mathf::RoundToInt(fScrollY));
  ParallaxLayer::UpdateParallaxY();
}

}  // namespace glyphrun
