// A screen transition: fades the drawn picture to the grid's default background, holds it
// blank, then reveals the new picture, counting tics. Drawn over the frame by recolouring
// the cells already drawn.
#pragma once

#include "engine/Component.h"
#include "engine/Event.h"
#include "render/grid/IAsciiObject.h"

namespace glyphrun {

class AsciiRenderProcedural;

class Transition : public engine::Component, public IAsciiObject {
 public:
  enum class State { Disabled = 0, Out = 1, Blank = 2, In = 3 };

  // Tics of a fade-out or fade-in.
  int ticDuration = 10;
  engine::Event<Transition*> OnTransitionComplete;
  // Tics until the completion notice.
  int firePending = 0;

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] State CurrentState() const { return currentState_; }
  [[nodiscard]] int stateElapsedTics() const { return stateElapsedTics_; }

  [[nodiscard]] virtual float GetPercent() const;
  virtual void SetState(State state);
  virtual void FadeIn() { SetState(State::In); }
  virtual void FadeOut() { SetState(State::Out); }
  void UpdateTic() override;
  virtual void FireTransitionComplete() { OnTransitionComplete.Raise(this); }
  void Draw(AsciiRenderProcedural& renderer, int offsetX, int offsetY) override = 0;

 protected:
  // Out: the percent; Blank: 1; In: 1 - the percent; clamped to [0, 1].
  [[nodiscard]] float CoverAmount() const;
  // Moves every cell's colours toward the default background by the amount.
  static void CoverWithBackground(AsciiRenderProcedural& renderer, float amount);

 private:
  State currentState_ = State::Disabled;
  int stateElapsedTics_ = 0;
};

}  // namespace glyphrun
