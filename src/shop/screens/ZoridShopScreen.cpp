#include "shop/screens/ZoridShopScreen.h"

#include "actors/ActorRun.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"

namespace glyphrun {

void ZoridShopScreen::PanCameraForShop() {
  Level* run = ActorRun::TheLevel();
  if (!run) return;
  GameCamera& camera = run->gameCamera();
  cameraStartX = camera.PositionX;
  camera.SetupLerpToPos(static_cast<float>(SHOP_CAMERA_X), 0, static_cast<float>(camera.defaultZ),
                        camera.playLerpSpeed);
}

void ZoridShopScreen::PanCameraForZOrid() {
  Level* run = ActorRun::TheLevel();
  if (!run) return;
  GameCamera& camera = run->gameCamera();
  camera.SetupLerpToPos(static_cast<float>(cameraStartX), 0, static_cast<float>(camera.defaultZ),
                        camera.playLerpSpeed);
}

}  // namespace glyphrun
