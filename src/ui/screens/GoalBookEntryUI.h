// One goal line of the goal book: a text box and the line's state. For now the line draws its
// text box only; its bullets and colour changes come with the book's pages.
#pragma once

#include <cstdint>

#include "render/grid/AsciiObject.h"
#include "render/grid/AsciiTextBox.h"

namespace glyphrun {

class GoalBookEntryUI : public AsciiObject {
 public:
  enum class State : int32_t {
    Incomplete = 0,
    Complete = 1,
    EnteringComplete = 2,
    EnteringIncomplete = 3,
    Special = 4
  };

  AsciiTextBox textBox;
  State currentState = State::Incomplete;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void UpdateTic() override {}
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

 private:
  bool textBoxSet_ = false;
};

}  // namespace glyphrun
