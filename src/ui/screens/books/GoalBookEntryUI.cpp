// The goal step's bullet table and its fade between white and the completed colour.
#include "ui/screens/books/GoalBookEntryUI.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "foundation/ColorConstants.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "ui/UiFields.h"
#include "ui/screens/books/GoalBookGlyphs.h"

namespace glyphrun {

void GoalBookEntryUI::ReadFields(const engine::TemplateFields& f) {
  // Without this field textBoxSet_ stays false, and Awake then applies the default width and grey.
  if (!f.Has("textBox")) return;
  ReadTextBoxField(f, "textBox", textBox);
  textBoxSet_ = true;
}

void GoalBookEntryUI::Awake() {
  if (!textBoxSet_) {
    textBox.width = 27;
    textBox.color = ColorConstants::grey;
  }
  // Must be taken before the first SetState: that call may paint the box white, and white would
  // then become the completed colour too.
  completedColor = textBox.color;
}

// Width is the box's fixed wrapping width, while Height follows the text, so both SetText
// overloads end here.
void GoalBookEntryUI::SizeToText() {
  Width = textBox.width;
  Height = textBox.lineCount();
}

void GoalBookEntryUI::SetText(const std::u16string& text) {
  textBox.SetText(text);
  SizeToText();
}

void GoalBookEntryUI::SetText(const std::vector<std::u16string>& lines) {
  textBox.SetLines(lines);
  SizeToText();
}

void GoalBookEntryUI::SetState(State state) {
  currentState = state;
  switch (state) {
    // An entering state starts from the colour it is leaving, so EnteringIncomplete begins in the
    // completed colour and EnteringComplete in white. Special keeps whatever colour the box had.
    case State::Complete:
    case State::EnteringIncomplete: textBox.color = completedColor; break;
    case State::Incomplete:
    case State::EnteringComplete: textBox.color = ColorConstants::white; break;
    case State::Special: break;
  }
  // Setting the same state again also restarts its fade.
  elapsedTics = 0;
}

void GoalBookEntryUI::UpdateTic() {
  if (currentState != State::EnteringComplete && currentState != State::EnteringIncomplete) return;
  const int32_t t = elapsedTics++;
  const bool entering = currentState == State::EnteringComplete;
  // The first call sees t = 0 and blends 1/15 of the way, the fourteenth 14/15. The fifteenth sees
  // t = 14 and hands over to the resting state, whose SetState puts in the exact end colour and
  // zeroes the count.
  if (t >= TRANSITION_TICS - 1) {
    SetState(entering ? State::Complete : State::Incomplete);
    return;
  }
  const float fraction = std::min(1.0f, static_cast<float>(t + 1) / static_cast<float>(TRANSITION_TICS));
  textBox.color = entering ? engine::Color::Lerp(ColorConstants::white, completedColor, fraction)
                           : engine::Color::Lerp(completedColor, ColorConstants::white, fraction);
}

GoalBookEntryUI::Bullet GoalBookEntryUI::BulletFor(State state, int32_t tics) {
  // Fifteen tics in steps of three give bands 0 to 4, one for each table entry: tic 7 falls in
  // band 2. The clamp keeps the index inside the tables for any count, so changing TRANSITION_TICS
  // means resizing them.
  const int32_t band = std::clamp(tics, 0, TRANSITION_TICS - 1) / 3;
  switch (state) {
    case State::Incomplete: return {u'o', true};
    case State::Complete: return {u'\u2022', false};
    case State::EnteringComplete: {
      static constexpr Bullet TABLE[5] = {
          {u'o', true}, {u'o', false}, {u'\u2022', false}, {u'\u00B7', false}, {u'\u2022', false}};
      return TABLE[band];
    }
    case State::EnteringIncomplete: {
      static constexpr Bullet TABLE[5] = {
          {u'\u00B7', false}, {u'\u00B7', true}, {u'\u2022', true}, {u'o', true}, {u'O', true}};
      return TABLE[band];
    }
    case State::Special: break;
  }
  return {u' ', false};
}

void GoalBookEntryUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  textBox.Draw(r, x, y);
  if (isHalfEntry || currentState == State::Special) return;
  // The bullet sits two columns left of the text on its first line, outside the entry's own Width.
  const Bullet bullet = BulletFor(currentState, elapsedTics);
  DrawGoalBookGlyph(r, x - 2, y, bullet.glyph, bullet.green ? ColorConstants::rewardGreen : completedColor);
}

}  // namespace glyphrun
