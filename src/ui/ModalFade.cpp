// The modal fade's amount and its per-cell step.
#include "ui/ModalFade.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/Utils.h"
#include "render/grid/AsciiCellProcedural.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "render/sprites/SpriteFields.h"

namespace glyphrun {

// Moves the fade amount toward opacity or back to 0, and blends the grid's cells toward the colour
// by it. At velocity 7 a full rise to 0.75 takes about 0.11 seconds.
void ModalFade::ReadFields(const engine::TemplateFields& fields) {
  velocity = fields.Float("velocity", velocity);
  opacity = fields.Float("opacity", opacity);
  ReadColorField(fields, "color", color);
  active_ = fields.Bool("active", active_);
}

void ModalFade::Update() {
  const float step = Utils::deltaTime() * velocity;
  const float next = active_ ? modalFade_ + step : modalFade_ - step;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires.
  modalFade_ = std::clamp(next, 0.0f, std::max(opacity, 0.0f));
}

void ModalFade::Draw(AsciiRenderProcedural& r) {
  if (!(modalFade_ > 0)) return;
  for (const auto& column : r.GetAllCells()) {
    for (AsciiCellProcedural* cell : column) {
      if (cell) ApplyModalFadeToCell(*cell);
    }
  }
}

void ModalFade::ApplyModalFadeToCell(AsciiCellProcedural& cell) const {
  cell.ClearInteractionLayer();
  // LerpUnclamped does not limit its factor, so an opacity above 1 is capped here.
  const float t = std::clamp(modalFade_, 0.0f, 1.0f);
  cell.foregroundColor = engine::Color::LerpUnclamped(cell.foregroundColor, color, t);
  cell.backgroundColor = engine::Color::LerpUnclamped(cell.backgroundColor, color, t);
}

}  // namespace glyphrun
