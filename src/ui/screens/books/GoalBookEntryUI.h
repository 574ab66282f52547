// One step of a goal in the goal book: a bulleted text whose bullet and colour animate for 15
// tics when the step becomes done or becomes the current one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Math.h"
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
  static constexpr int32_t TRANSITION_TICS = 15;

  AsciiTextBox textBox;
  // The second half of a split step: no bullet.
  bool isHalfEntry = false;
  // The text box's colour when the entry was made.
  engine::Color completedColor{0.5f, 0.5f, 0.5f, 1};
  State currentState = State::Incomplete;
  int32_t elapsedTics = 0;

  void ReadFields(const engine::TemplateFields& fields) override;
  void Awake() override;
  void SetText(const std::u16string& text);
  void SetText(const std::vector<std::u16string>& lines);
  void SetState(State state);
  void UpdateTic() override;
  void Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) override;

  // The bullet a state shows after that many tics of it: a glyph ('o' is the plain atlas glyph,
  // the others go through the symbol map) and whether it is green (else the completed colour).
  struct Bullet {
    char16_t glyph;
    bool green;
  };
  [[nodiscard]] static Bullet BulletFor(State state, int32_t tics);

 private:
  void SizeToText();
  bool textBoxSet_ = false;
};

}  // namespace glyphrun
