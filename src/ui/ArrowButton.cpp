// The arrow button's label.
#include "ui/ArrowButton.h"

#include "engine/TemplateFields.h"
#include "foundation/core/EnumNames.h"

namespace glyphrun {

// Turns the direction into one glyph and hands it to the label as a one-element symbol list. Draw
// compares direction with lastDirection, so code that sets direction need not call UpdateArrow.
// The base drawing runs before that check, so it still works with the old label in the frame of a
// change.
int ArrowButton::GlyphFor(Direction d) {
  switch (d) {
    case Direction::Up:
      return 30;
    case Direction::Down:
      return 31;
    case Direction::Left:
      return 17;
    case Direction::Right:
      return 16;
  }
  // Reached only by a value outside the four enumerators, such as a cast integer.
  return 30;
}

void ArrowButton::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  const std::u16string d = f.String("direction", u"Up");
  // The template may give a name or a number; other text, "0" included, means Up.
  if (d == u"Down" || d == u"1") {
    direction = Direction::Down;
  } else if (d == u"Left" || d == u"2") {
    direction = Direction::Left;
  } else if (d == u"Right" || d == u"3") {
    direction = Direction::Right;
  } else {
    direction = Direction::Up;
  }
}

void ArrowButton::UpdateArrow() {
  symbolsParam.assign(1, GlyphFor(direction));
  label.SetValue(symbolsParam);
  lastDirection = direction;
}

void ArrowButton::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  if (firstDraw || direction != lastDirection) {
    firstDraw = false;
    UpdateArrow();
  }
}

}  // namespace glyphrun
