// The counted names line and the rune row of the goal book.
#include "persistence/screens/GoalWidgets.h"

#include "foundation/Te.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"

namespace glyphrun {

namespace {
// Turns a list of counted names into text and draws five runes in a row, green where the matching
// bit of mask is set. Awake converts these characters to glyph numbers once, so it has to run
// before Draw.
constexpr char16_t RUNES[5] = {u'\u221E', u'\u2665', u'*', u'\u03C6', u'\u2744'};
}  // namespace

void UniqueFoesGoalUI::Awake() {
  GoalBookEntryUI::Awake();
  currentState = State::Special;
}

void UniqueFoesGoalUI::Setup(const std::vector<std::u16string>* names, int32_t totalFoeCount) {
  // A null list counts as empty, so with a total of 12 the text is just "0/12" and a line break.
  const int32_t count = names ? static_cast<int32_t>(names->size()) : 0;
  std::u16string text = Format(u"{0}/{1}\n", count, totalFoeCount);
  if (names) {
    for (size_t i = 0; i < names->size(); ++i) {
      if (i > 0) text += u", ";
      text += Te::xt((*names)[i]);
    }
  }
  textBox.SetText(text);
  // Read after SetText, because the line count follows from the new text.
  Height = textBox.lineCount();
}

void AllRunesGoalUI::Awake() {
  for (size_t i = 0; i < symbols.size(); ++i) symbols[i] = SpecialSymbols::Map(RUNES[i]);
  Height = 1;
  // Five runes two columns apart fill columns 0 to 8.
  Width = 9;
}

void AllRunesGoalUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  for (int i = 0; i < 5; ++i) {
    const bool collected = (mask & (1 << i)) != 0;
    const engine::Color& color = collected ? ColorConstants::rewardGreen : ColorConstants::white;
    const int x = offsetX + PositionX + 2 * i;
    const int glyph = symbols[static_cast<size_t>(i)];
    // A rune the grid font lacks goes to the overlay as its character.
    if (glyph >= 0) {
      r.SetCell(x, offsetY + PositionY, glyph, color);
    } else {
      r.SetCell(x, offsetY + PositionY, RUNES[i], color);
    }
  }
}

}  // namespace glyphrun
