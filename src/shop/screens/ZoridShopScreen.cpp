#include "shop/screens/ZoridShopScreen.h"

#include "actors/ActorRun.h"
#include "engine/GameObject.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "game/level/GameCamera.h"
#include "game/level/Level.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/GridText.h"
#include "ui/UiFields.h"

namespace glyphrun {

void ZoridShopScreen::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  backButtonPath_ = ReadPathField(f, "backButton");
}

void ZoridShopScreen::Awake() {
  if (!backButton) backButton = ResolveChild<DialogButton>(*this, "backButton", backButtonPath_);
  if (DialogButton* button = backButton.get()) {
    backSub_ = button->OnPressed.SubscribeScoped(this, [this](DialogButton*) { HandleBackPressed(); });
  }
}

void ZoridShopScreen::OnDestroy() {
  backSub_.Unsubscribe();
}

void ZoridShopScreen::SetState(State newState) {
  currentState = newState;
  stateElapsedTics = 0;
}

void ZoridShopScreen::Show() {
  if (currentState != State::Hidden && currentState != State::Leaving) return;
  SetState(State::Normal);
  PanCameraForShop();
}

void ZoridShopScreen::Hide() {
  SetState(State::Hidden);
}

void ZoridShopScreen::UpdateTic() {
  if (currentState == State::Hidden || currentState == State::Done) return;
  ++stateElapsedTics;
  // The button takes its presses, and Escape, only while the player browses.
  if (currentState == State::Normal) {
    if (DialogButton* button = backButton.get()) button->UpdateTic();
  }
}

void ZoridShopScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Hidden || currentState == State::Done) return;
  GridText::Box(r, offsetX, offsetY, r.width - offsetX, r.height - offsetY, ColorConstants::white);
  GridText::Write(r, offsetX + 2, offsetY + 2, Te::xt(u"tid_shop_zorid"), ColorConstants::white);
  if (DialogButton* button = backButton.get()) button->Draw(r, offsetX, offsetY);
}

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

void ZoridShopScreen::HandleBackPressed() {
  OnShopDone.Raise();
  SetState(State::Leaving);
  if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
}

}  // namespace glyphrun
