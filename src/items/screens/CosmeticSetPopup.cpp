// Showing, closing and framing the cosmetic set pop-up.
#include "items/screens/CosmeticSetPopup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/sprites/GrowingRingSprite.h"
#include "ui/BoxDrawing.h"
#include "ui/MenuKeys.h"

namespace glyphrun {

namespace {

// Shows one queued set unlock at a time in a framed box that is sized to the set and grows while
// the reward is revealed. Show takes the unlock from the controller and sets the size, UpdateTic
// passes taps to the set and closes the box when it is done, and Draw paints the frame, then the
// contents. The float sizes are the drawn ones: Show resets them and Draw enlarges them from frame
// to frame.
int Rounded(float v) { return engine::Mathf::RoundToInt(v); }

}  // namespace

CosmeticSetPopup::CosmeticSetPopup() {
  const std::u16string_view style = CosmeticSetUI::BG_STYLE;
  bgStyle = BoxDrawing::AddStyle(BoxDrawing::Style(style.begin(), style.end()));
  SetCurrentState(State::Disabled);
}

void CosmeticSetPopup::Awake() {
  DialogNineSlice::Awake();
  GrowingRingSprite* ring = gameObject().GetComponentInChildren<GrowingRingSprite>(true);
  // The handle is stored even when no ring was found, so only the deactivation below needs the
  // null test.
  cosmeticSet.growingRing = engine::Handle<GrowingRingSprite>(ring);
  // Shown only while a box is being revealed.
  if (ring) ring->gameObject().SetActive(false);
}

void CosmeticSetPopup::Show() {
  CosmeticController* controller = CosmeticController::instance();
  // Without a controller or a queued unlock there is nothing to pop, and the code below
  // dereferences the result.
  if (!controller || !controller->HasActiveSetUnlocks()) {
    SetState(State::Disabled);
    return;
  }
  const auto unlock = controller->PopActiveSetUnlocks();
  cosmeticSet.Setup(unlock);
  const int n = static_cast<int>(unlock->requirements.size());
  // Each requirement adds one icon distance to a fixed 13 columns, so the box widens with the set.
  Width = CosmeticSetUI::ICON_DISTANCE_X * n + 13;
  Height = 11;
  // Integer division drops the half cell: a height of 11 gives a PositionY of -5.
  PositionX = -Width / 2;
  PositionY = -Height / 2;
  // Restarts the drawn size, which an earlier reward reveal may have left grown.
  f_width = static_cast<float>(Width);
  f_height = static_cast<float>(Height);
  DialogNineSlice::Show();
}

void CosmeticSetPopup::SetState(State newState) {
  DialogNineSlice::SetState(newState);
  // Hiding the contents here covers each change to Disabled made through SetState, including the
  // early exit in Show.
  if (newState == State::Disabled) cosmeticSet.Hide();
}

void CosmeticSetPopup::UpdateTic() {
  DialogNineSlice::UpdateTic();
  if (CurrentState() == State::Disabled) return;
  // The press is read once, so the set and the closing test below act on the same tap. The set is
  // updated first, and its state after that update decides whether the tap closes the box.
  const bool tapped = MenuKeys::PointerPressed();
  cosmeticSet.UpdateTic(tapped);
  if (CurrentState() == State::Idle && cosmeticSet.currentState == CosmeticSetUI::State::Done && tapped) Hide();
}

void CosmeticSetPopup::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (CurrentState() == State::Disabled) return;
  using S = CosmeticSetUI::State;
  const S s = cosmeticSet.currentState;
  if (s == S::PrepareReward || s == S::OrbitingReward || s == S::FadeFromWhiteReward) {
    const float dt = engine::Time::unscaledDeltaTime();
    // Closes part of the remaining gap each frame, the width twice as fast as the height. At a dt
    // of 0.05 the height covers 0.3 of its gap and the width 0.6. The cap at 1 keeps a long frame
    // from overshooting. Unscaled time keeps the growth independent of the game's time scale.
    f_height += (static_cast<float>(r.height + 4) - f_height) * std::min(6 * dt, 1.0f);
    f_width += (static_cast<float>(r.width + 4) - f_width) * std::min(12 * dt, 1.0f);
  }
  const int w = Rounded(f_width * scaleX);
  const int h = Rounded(f_height * scaleY);
  // A scale near zero rounds the size to 0 cells, for example 11 * 0.02 = 0.22, and there is no
  // box to draw.
  if (w < 1 || h < 1) return;
  const int left = offsetX - w / 2;
  const int top = offsetY - h / 2;
  BoxDrawing::Draw(r, BoxDrawing::Command(left, top, w, h, ColorConstants::darkGrey, bgStyle, false));
  // Fills only the inside, leaving the one-cell border. The box can outgrow the grid during the
  // reveal, hence the null test on each cell.
  for (int y = top + 1; y < top + h - 1; ++y) {
    for (int x = left + 1; x < left + w - 1; ++x) {
      if (AsciiCellProcedural* cell = r.GetCell(x, y)) cell->SetBackground(ColorConstants::black);
    }
  }
  // The contents appear only in Idle, so other states show just the frame and its black inside.
  if (CurrentState() == State::Idle) cosmeticSet.Draw(r, offsetX, offsetY + 1);
}

}  // namespace glyphrun
