#include "shop/screens/GemsonShopScreen.h"

#include "engine/GameObject.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "game/GameStates.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/DialogButton.h"
#include "ui/GridText.h"
#include "ui/UiFields.h"

namespace glyphrun {

void GemsonShopScreen::ReadFields(const engine::TemplateFields& f) {
  AsciiObject::ReadFields(f);
  backButtonPath_ = ReadPathField(f, "backButton");
}

void GemsonShopScreen::Awake() {
  if (!backButton) backButton = ResolveChild<DialogButton>(*this, "backButton", backButtonPath_);
  if (DialogButton* button = backButton.get()) {
    backSub_ = button->OnPressed.SubscribeScoped(this, [this](DialogButton*) { HandleBackPressed(); });
  }
}

void GemsonShopScreen::OnDestroy() {
  backSub_.Unsubscribe();
}

void GemsonShopScreen::SetState(State newState) {
  currentState = newState;
  stateElapsedTics = 0;
}

void GemsonShopScreen::Show() {
  if (currentState != State::Hidden && currentState != State::Leaving) return;
  SetState(State::Normal);
}

void GemsonShopScreen::Hide() {
  SetState(State::Hidden);
}

void GemsonShopScreen::UpdateTic() {
  if (currentState == State::Hidden || currentState == State::Done) return;
  ++stateElapsedTics;
  if (currentState == State::Normal) {
    if (DialogButton* button = backButton.get()) button->UpdateTic();
  }
}

void GemsonShopScreen::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (currentState == State::Hidden || currentState == State::Done) return;
  GridText::Box(r, offsetX, offsetY, r.width - offsetX, r.height - offsetY, ColorConstants::white);
  GridText::Write(r, offsetX + 2, offsetY + 2, Te::xt(u"tid_shop_gemson"), ColorConstants::white);
  if (DialogButton* button = backButton.get()) button->Draw(r, offsetX, offsetY);
}

void GemsonShopScreen::HandleBackPressed() {
  OnShopDone.Raise();
  SetState(State::Leaving);
  if (GameStates* game = GameStates::Singleton()) game->LeaveQuest();
}

}  // namespace glyphrun
