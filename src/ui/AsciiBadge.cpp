// The badge's text and its pop-in steps.
#include "ui/AsciiBadge.h"

#include <algorithm>

#include "engine/TemplateFields.h"
#include "engine/Time.h"
#include "foundation/core/Format.h"
#include "render/grid/AsciiRenderProcedural.h"
#include "foundation/ColorConstants.h"
#include "render/grid/GlyphMap.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Moves a badge between hidden and fully shown, with number_ as the target and badgeDrawStep as
// the position. Draw both advances the step and paints it, so the animation runs only while the
// badge is drawn. SetNumber changes the text at once, and the steps follow in later draws.
void AsciiBadge::ReadFields(const engine::TemplateFields& fields) {
  ReadColorField(fields, "backgroundColor", backgroundColor);
  secondsPerFrame = fields.Float("secondsPerFrame", secondsPerFrame);
  ReadStringField(fields, "badgeString", badgeString);
}

void AsciiBadge::SetNumber(int value) {
  // An unchanged number skips UpdateString, so a new backgroundColor alone reaches the text only
  // through a direct call.
  if (value == number_) return;
  number_ = value;
  UpdateString();
}

void AsciiBadge::UpdateString() {
  if (number_ < 0) {
    badgeString.SetValue(u"!");
  } else if (number_ > 0) {
    badgeString.SetValue(ToText(number_));
  }
  badgeString.backgroundColor = backgroundColor;
}

void AsciiBadge::SkipAnimation() {
  // Jumps to the end of the range: 3 when there is a number, -2 when there is none.
  badgeDrawStep = number_ != 0 ? static_cast<int>(badgeDrawSymbols.size()) : minStepValue;
}

void AsciiBadge::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  const float now = engine::Time::realtimeSinceStartup();
  const int symbols = static_cast<int>(badgeDrawSymbols.size());
  if (now > nextBadgeSizeChangeTime) {
    // The next time counts from now, so a slow frame costs one step and is not caught up.
    nextBadgeSizeChangeTime = now + secondsPerFrame;
    badgeDrawStep += number_ != 0 ? 1 : -1;
    if (badgeDrawStep <= minStepValue - 1) badgeDrawStep = minStepValue;
    if (badgeDrawStep > symbols) badgeDrawStep = symbols;
  }
  // Steps -2 and -1 paint nothing, 0 to 2 pick a symbol and 3 shows the text.
  if (badgeDrawStep < 0) return;
  if (badgeDrawStep == symbols) {
    badgeString.Draw(r, offsetX, offsetY);
    return;
  }
  if (ColorConstants::Equal(badgeString.backgroundColor, ColorConstants::white)) return;
  const int glyph = SpecialSymbols::Map(badgeDrawSymbols[static_cast<size_t>(badgeDrawStep)]);
  r.SetCell(offsetX + badgeString.PositionX, offsetY + badgeString.PositionY, glyph,
            badgeString.backgroundColor);
}

}  // namespace glyphrun
