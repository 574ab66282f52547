// The countdown's text, colours and layout.
#include "ui/CountdownClockUI.h"

#include <algorithm>
#include <climits>

#include "engine/TemplateFields.h"
#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "render/sprites/SpriteFields.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Turns an expiry date into a coloured text that is rebuilt only when the whole seconds left
// change. Setup stores the date and calls UpdateContent, and UpdateTic repeats that call every 15
// tics; UpdateContent also sets isTimeRunningOut, which Draw uses for the sprite's tint. Awake has
// to come before Setup, since it saves the label colour that UpdateContent goes back to.
void CountdownClockUI::ReadFields(const engine::TemplateFields& f) {
  PositionX = f.Int("PositionX", PositionX);
  PositionY = f.Int("PositionY", PositionY);
  const int alignment = f.Int("drawAlignment", static_cast<int>(drawAlignment));
  // Only 0 to 2 are cast; another number is logged and the alignment stays as it was.
  if (alignment >= 0 && alignment <= 2) {
    drawAlignment = static_cast<AsciiString::Alignment>(alignment);
  } else {
    Utils::LogError("Template " + f.source() + ": drawAlignment " + std::to_string(alignment) +
                    " is unknown");
  }
  spritePath_ = ReadPathField(f, "clockSprite");
  ReadStringField(f, "timeRemainingLabel", timeRemainingLabel);
  morePrecision = f.Bool("morePrecision", morePrecision);
  timeRunOutMinutes = f.Int("timeRunOutMinutes", timeRunOutMinutes);
  ReadColorField(f, "timeRunOutLabelColor", timeRunOutLabelColor);
  ReadColorField(f, "timeRunOutSpriteTint", timeRunOutSpriteTint);
}

void CountdownClockUI::Awake() {
  defaultColor = timeRemainingLabel.color;
  if (!clockSprite) clockSprite = ResolveChild<AsciiSprite>(*this, "clockSprite", spritePath_);
}

void CountdownClockUI::Setup(engine::DateTime expiration) {
  expirationTime = expiration;
  elapsedTics = 0;
  lastSecondsRemaining_ = -1;
  UpdateContent();
}

int64_t CountdownClockUI::GetSecondsRemaining() const {
  // The division drops the fraction: 1.9 seconds left gives 1, and 0.9 gives 0, which
  // UpdateContent already treats as expired. A date a second or more past gives a negative count.
  return (expirationTime - DateWrapper::Now()).Ticks() / engine::TimeSpan::TicksPerSecond;
}

void CountdownClockUI::UpdateContent() {
  const int64_t seconds = GetSecondsRemaining();
  if (seconds == lastSecondsRemaining_) return;
  lastSecondsRemaining_ = seconds;
  // At the default 1440 minutes the limit is 86400 seconds, so 86399 is running out and 86400 is
  // not.
  isTimeRunningOut = seconds < static_cast<int64_t>(timeRunOutMinutes) * 60;
  timeRemainingLabel.color = isTimeRunningOut ? timeRunOutLabelColor : defaultColor;
  if (seconds < 1) {
    timeRemainingLabel.SetValue(Utils::FormatTimeCasual(0, false));
    hasExpired_ = true;
  } else {
    // Capped before narrowing to 32 bits, so a very distant date does not turn into a negative
    // time.
    const auto shown = static_cast<int32_t>(std::min<int64_t>(seconds, INT32_MAX));
    timeRemainingLabel.SetValue(Utils::FormatTimeCasual(shown, morePrecision));
    hasExpired_ = false;
  }
}

void CountdownClockUI::UpdateTic() {
  ++elapsedTics;
  if (elapsedTics % 15 == 0) UpdateContent();
  // Wrapping would take years; keep the count small instead.
  if (elapsedTics >= 15 * 1000) elapsedTics = 0;
}

void CountdownClockUI::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  AsciiSprite* sprite = clockSprite.get();
  int total = timeRemainingLabel.Length();
  if (sprite) total += sprite->width + 1;
  int x = offsetX + PositionX;
  // With a label 6 long and a sprite 3 wide the total is 10: at column 40, Right starts at 30 and
  // Center at 35.
  if (drawAlignment == AsciiString::Alignment::Right) x -= total;
  if (drawAlignment == AsciiString::Alignment::Center) x -= total / 2;
  const int y = offsetY + PositionY;
  if (sprite) {
    if (isTimeRunningOut) {
      sprite->Draw(r, x, y, 1.0f, timeRunOutSpriteTint);
    } else {
      sprite->Draw(r, x, y);
    }
  }
  timeRemainingLabel.Draw(r, x, y);
}

}  // namespace glyphrun
