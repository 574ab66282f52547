// The panel's states and its frame.
#include "ui/DialogNineSlice.h"

#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/grid/ColorConstants.h"
#include "render/input/AsciiMouse.h"
#include "ui/GridText.h"

namespace glyphrun {

void DialogNineSlice::ReadFields(const engine::TemplateFields& fields) {
  message = fields.String("message", message);
  panelWidth = fields.Int("panelWidth", panelWidth);
  panelHeight = fields.Int("panelHeight", panelHeight);
}

void DialogNineSlice::SetState(State state) {
  state_ = state;
  stateElapsedTics_ = 0;
}

void DialogNineSlice::UpdateTic() {
  ++stateElapsedTics_;
  switch (state_) {
    case State::In:
      SetState(State::Idle);
      break;
    case State::Out:
      SetState(State::Disabled);
      break;
    case State::Idle: {
      UpdateIdle();
      const AsciiMouse* mouse = AsciiMouse::singleton;
      if (state_ == State::Idle && mouse && mouse->down0) {
        const int left = Left();
        const int top = Top();
        const bool inside = mouse->x >= left && mouse->x < left + panelWidth && mouse->y >= top &&
                            mouse->y < top + panelHeight;
        if (!inside) OnClickedOutside.Raise(this);
      }
      break;
    }
    case State::Disabled:
      break;
  }
}

void DialogNineSlice::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  if (state_ == State::Disabled) return;
  PositionX = offsetX;
  PositionY = offsetY;
  const int left = Left();
  const int top = Top();
  GridText::Box(r, left, top, panelWidth, panelHeight, ColorConstants::white);
  DrawContent(r, left + 2, top + 1);
}

void DialogNineSlice::DrawContent(AsciiRenderProcedural& r, int left, int top) {
  GridText::Write(r, left, top, message, ColorConstants::white);
}

}  // namespace glyphrun
