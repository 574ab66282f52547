// The transition's states, tic count and cover amount.
#include "render/effects/Transition.h"

#include <climits>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "render/grid/AsciiRenderProcedural.h"

namespace glyphrun {

// Runs a tic-driven state machine for covering the screen and turns its state into a cover amount
// that subclasses draw with. SetState restarts the count; UpdateTic then moves Out to Blank and In
// to Disabled by itself, while Blank lasts until a new state is set.
void Transition::ReadFields(const engine::TemplateFields& f) {
  ticDuration = f.Int("ticDuration", ticDuration);
}

float Transition::GetPercent() const {
  // A duration below one counts as complete at once and avoids a division by zero.
  if (ticDuration < 1) return 1;
  return engine::Mathf::Clamp01(static_cast<float>(stateElapsedTics_) / static_cast<float>(ticDuration));
}

void Transition::SetState(State state) {
  currentState_ = state;
  stateElapsedTics_ = 0;
}

void Transition::UpdateTic() {
  if (firePending > 0) {
    --firePending;
    if (firePending == 0) FireTransitionComplete();
  }
  // A blank screen may wait a long time; the count stops at the int limit.
  if (stateElapsedTics_ < INT_MAX) ++stateElapsedTics_;
  // With ticDuration 10, the eleventh tic after FadeOut enters Blank, and the completion notice
  // goes out two tics later.
  if ((currentState_ == State::Out || currentState_ == State::In) && stateElapsedTics_ > ticDuration) {
    firePending = 2;
    SetState(currentState_ == State::Out ? State::Blank : State::Disabled);
  }
}

float Transition::CoverAmount() const {
  const float p = GetPercent();
  switch (currentState_) {
    case State::Out:
      return engine::Mathf::Clamp01(p);
    case State::Blank:
      return 1;
    case State::In:
      return engine::Mathf::Clamp01(1 - p);
    default:
      return 0;
  }
}

void Transition::CoverWithBackground(AsciiRenderProcedural& renderer, float amount) {
  const engine::Color target = renderer.defaultBackgroundColor;
  for (const auto& column : renderer.GetAllCells()) {
    for (AsciiCellProcedural* cell : column) {
      if (!cell) continue;
      const engine::Color fg = cell->GetForeground();
      const engine::Color bg = cell->GetBackground();
      // Linear blend: a channel of 0.8 toward 0 by 0.25 becomes 0.6, and an amount of 1 gives the
      // target itself.
      cell->SetForeground(fg + (target - fg) * amount);
      cell->SetBackground(bg + (target - bg) * amount);
    }
  }
}

}  // namespace glyphrun
