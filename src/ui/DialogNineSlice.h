// The framed panel that most dialogs, cards and every button are built from: a frame of nine
// edge glyphs (or a box style) that grows from its centre when it opens (In), shrinks when it
// closes (Out, then Disabled), reports a click outside itself while it idles, and draws an
// optional modal fade of its object first.
#pragma once

#include <climits>
#include <cstdint>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Math.h"
#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "ui/ModalFade.h"

namespace engine {
class TemplateFields;
}

namespace glyphrun {

class DialogNineSlice : public AsciiObject {
 public:
  enum class State : int32_t { Disabled = 0, In = 1, Out = 2, Idle = 3 };

  // The frame's glyphs (-1 leaves a cell untouched) and colours; bgColor invalid stands for
  // the grid's default background.
  struct EdgeSymbols {
    int topLeft = 218;
    int topCenter = 196;
    int topRight = 191;
    int centerLeft = 179;
    int centerCenter = 32;
    int centerRight = 179;
    int bottomLeft = 192;
    int bottomCenter = 196;
    int bottomRight = 217;
    engine::Color color{1, 1, 1, 1};
    engine::Color bgColor = ColorConstants::invalid;
    bool isRainbow = false;

    void CopyFrom(const EdgeSymbols& other) { *this = other; }
    void ReadFields(const engine::TemplateFields& fields);
  };

  static constexpr int NO_BORDER_STYLE = INT_MIN;

  float scaleSpeed = 0.1f;
  EdgeSymbols edgeSymbols;
  bool rightClickAnywhereToClose = true;
  float scaleX = 1;
  float scaleY = 1;
  float targetScaleX = 1;
  float targetScaleY = 1;
  engine::Event<> OnClickedOutside;
  engine::Handle<ModalFade> modalFade;
  int lastOffsetX = 0;
  int lastOffsetY = 0;
  engine::Handle<AsciiRenderProcedural> asciiRenderer;

  void ReadFields(const engine::TemplateFields& fields) override;
  // Finds the modal fade of its object.
  void Awake() override;

  [[nodiscard]] State CurrentState() const { return currentState_; }
  // Assigns without the entry actions.
  void SetCurrentState(State state) { currentState_ = state; }
  [[nodiscard]] int32_t ElapsedStateTics() const { return elapsedStateTics_; }
  [[nodiscard]] int customBorderStyle() const { return customBorderStyle_; }
  void SetCustomBorderStyle(int style) { customBorderStyle_ = style; }
  [[nodiscard]] int lastDrawX() const { return lastDrawX_; }
  [[nodiscard]] int lastDrawY() const { return lastDrawY_; }
  [[nodiscard]] float GetScaleX() const { return scaleX; }
  [[nodiscard]] float GetScaleY() const { return scaleY; }
  [[nodiscard]] bool IsShowing() const { return currentState_ == State::In || currentState_ == State::Idle; }

  virtual void SetState(State newState);
  virtual void Show() { SetState(State::In); }
  virtual void Hide() { SetState(State::Out); }

  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  // The frame at the scaled size from its top-left cell.
  void DrawFrame(AsciiRenderProcedural& r, int left, int top, int w, int h) const;

  State currentState_ = State::Idle;
  int32_t elapsedStateTics_ = 0;
  int customBorderStyle_ = NO_BORDER_STYLE;
  int lastDrawX_ = 0;
  int lastDrawY_ = 0;
};

}  // namespace glyphrun
