// The framed panel most dialogs are built from: it slides in, idles, slides out and is then
// disabled (closed). This simple form frames a message and takes one tic for each slide.
#pragma once

#include <cstdint>
#include <string>

#include "engine/Event.h"
#include "render/grid/AsciiObject.h"

namespace glyphrun {

class DialogNineSlice : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, In = 1, Out = 2, Idle = 3 };

  std::u16string message;
  int32_t panelWidth = 30;
  int32_t panelHeight = 7;
  // Drawn centred on its offset, or with its bottom-left corner there (the in-play dialogs).
  bool anchoredBottomLeft = false;
  // A press outside the panel while it idles.
  engine::Event<DialogNineSlice*> OnClickedOutside;

  void ReadFields(const engine::TemplateFields& fields) override;

  [[nodiscard]] State currentState() const { return state_; }
  [[nodiscard]] int32_t stateElapsedTics() const { return stateElapsedTics_; }
  virtual void SetState(State state);
  void Show() { SetState(State::In); }
  void Hide() { SetState(State::Out); }
  [[nodiscard]] bool IsShowing() const { return state_ == State::In || state_ == State::Idle; }

  void UpdateTic() override;
  // Placed at (offsetX, offsetY) by its anchor; nothing while disabled.
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 protected:
  // The panel's own tic while it idles (its buttons, its keys).
  virtual void UpdateIdle() {}
  // What the panel shows inside its frame, from its top-left inner cell.
  virtual void DrawContent(AsciiRenderProcedural& r, int left, int top);

 private:
  [[nodiscard]] int Left() const { return anchoredBottomLeft ? PositionX : PositionX - panelWidth / 2; }
  [[nodiscard]] int Top() const {
    return anchoredBottomLeft ? PositionY - panelHeight : PositionY - panelHeight / 2;
  }

  State state_ = State::Disabled;
  int32_t stateElapsedTics_ = 0;
};

}  // namespace glyphrun
