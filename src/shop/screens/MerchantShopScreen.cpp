#include "shop/screens/MerchantShopScreen.h"

#include "engine/GameObject.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/GridText.h"
#include "ui/UiFields.h"

namespace glyphrun {

void MerchantShopScreen::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  backButtonPath_ = ReadPathField(f, "backButton");
}

void MerchantShopScreen::Awake() {
  if (!backButton) backButton = ResolveChild<DialogButton>(*this, "backButton", backButtonPath_);
  if (DialogButton* button = backButton.get()) {
    backSub_ = button->OnPressed.SubscribeScoped(this, [this](DialogButton*) { HandleBackPressed(); });
  }
}

void MerchantShopScreen::OnDestroy() {
  backSub_.Unsubscribe();
}

void MerchantShopScreen::SetState(State newState) {
  currentState = newState;
  stateElapsedTics = 0;
}

void MerchantShopScreen::Show() {
  if (currentState != State::Hidden && currentState != State::Leaving) return;
  SetState(State::Normal);
  OnShown();
}

void MerchantShopScreen::Hide() {
  SetState(State::Hidden);
}

void MerchantShopScreen::UpdateTic() {
  if (currentState == State::Hidden || currentState == State::Done) return;
  ++stateElapsedTics;
  // The button takes its presses, and Escape, only while the player browses.
  if (currentState == State::Normal) {
    if (DialogButton* button = backButton.get()) button->UpdateTic();
  }
}

void MerchantShopScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Hidden || currentState == State::Done) return;
  GridText::Box(r, offsetX, offsetY, r.width - offsetX, r.height - offsetY, ColorConstants::white);
  GridText::Write(r, offsetX + 2, offsetY + 2, Te::xt(titleId_), ColorConstants::white);
  if (DialogButton* button = backButton.get()) button->Draw(r, offsetX, offsetY);
}

void MerchantShopScreen::HandleBackPressed() {
  OnShopDone.Raise();
  SetState(State::Leaving);
  if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
}

}  // namespace glyphrun
