// The bundle slot's header lines, its clock and its drawing.
#include "shop/screens/LimitedTimeBundleSlot.h"

#include <algorithm>
#include <climits>

#include "engine/TemplateFields.h"
#include "engine/Text.h"
#include "foundation/ColorConstants.h"
#include "foundation/Te.h"
#include "foundation/Utils.h"
#include "render/sprites/AsciiSprite.h"
#include "shop/LimitedTimeBundlesController.h"
#include "ui/UiFields.h"

namespace glyphrun {

// Shows a bundle's texts, pictures and remaining time, and picks the clock's colour from how close
// the end is. ReadFields stores sprite paths that Awake resolves into handles; Start splits the
// header and places the clock under it. UpdateClock then refreshes the text and the two urgency
// flags, which ClockColor reads on every draw. Without bundleData the clock text is left as it
// was.
void LimitedTimeBundleSlot::ReadFields(const engine::TemplateFields& f) {
  DialogButton::ReadFields(f);
  ReadStringField(f, "title", title);
  ReadStringField(f, "subtitle", subtitle);
  ReadStringField(f, "limitedTimeHeader0", limitedTimeHeader0);
  ReadStringField(f, "limitedTimeHeader1", limitedTimeHeader1);
  ReadStringField(f, "limitedTimeClock", limitedTimeClock);
  preloadDependencies.clear();
  for (const std::u16string& name : f.Array("preloadDependencies")) preloadDependencies.push_back(engine::Utf16ToUtf8(name));
  contentPaths_.clear();
  for (const std::u16string& path : f.Array("contentSprites"))
    contentPaths_.push_back(path == u"-" ? std::string() : engine::Utf16ToUtf8(path));
}

void LimitedTimeBundleSlot::Awake() {
  DialogButton::Awake();
  contentSprites.clear();
  for (const std::string& path : contentPaths_) contentSprites.push_back(ResolveChild<AsciiSprite>(*this, "contentSprites", path));
  for (const std::string& name : preloadDependencies) Utils::PreloadAsyncPrefab(name);
  timeRunningOutSeconds = LimitedTimeBundlesController::TIME_48_HOURS_IN_SECONDS;
}

void LimitedTimeBundleSlot::Start() {
  DialogButton::Start();
  const std::vector<std::u16string> lines = Utils::BreakIntoLines(Te::xt(u"tid_shop_limited_time"), HEADER_COLUMNS);
  // Only two header rows exist, so a third line of the translated text is dropped. A header of one
  // line or none frees the second row for the clock.
  if (lines.size() <= 1) {
    limitedTimeHeader0.SetValue(lines.empty() ? u"" : lines[0]);
    limitedTimeHeader1.Clear();
    limitedTimeClock.PositionY = limitedTimeHeader1.PositionY;
  } else {
    limitedTimeHeader0.SetValue(lines[0]);
    limitedTimeHeader1.SetValue(lines[1]);
    limitedTimeClock.PositionY = limitedTimeHeader1.PositionY + 1;
  }
  UpdateClock();
}

std::u16string LimitedTimeBundleSlot::BundleTitle() const {
  return bundleData ? Te::xt(bundleData->title) : std::u16string();
}

void LimitedTimeBundleSlot::UpdateClock() {
  if (!bundleData) return;
  const int64_t s = bundleData->GetRemainingSeconds();
  // Zero and negative remainders land here too, so an expired bundle still reads as last chance.
  // The return leaves isTimeRunningOut untouched, which is harmless because ClockColor tests
  // isLastChance first.
  if (s < LAST_CHANCE_SECONDS) {
    isLastChance = true;
    limitedTimeClock.SetValue(Te::xt(u"tid_shop_last_chance"));
    return;
  }
  isLastChance = false;
  // With the 48-hour limit set in Awake, 172,799 seconds left counts as running out and 172,800
  // does not.
  isTimeRunningOut = s < timeRunningOutSeconds;
  // An event bundle never ends: its count is clamped to what the formatter takes.
  limitedTimeClock.SetValue(Utils::FormatTimeCasual(static_cast<int32_t>(std::min<int64_t>(s, INT32_MAX)), true));
}

void LimitedTimeBundleSlot::UpdateTic() {
  DialogButton::UpdateTic();
  // The text is rebuilt on every fifteenth tic of the state, while the colour is worked out at
  // each draw and can blink in between.
  if (ElapsedStateTics() % CLOCK_PERIOD_TICS == 0) UpdateClock();
}

engine::Color LimitedTimeBundleSlot::ClockColor() const {
  // Half a second red, half a second dark red.
  if (isLastChance) return ElapsedStateTics() % 30 < 15 ? ColorConstants::red : ColorConstants::darkRed;
  if (isTimeRunningOut) return ColorConstants::midRed;
  return limitedTimeClock.color;
}

void LimitedTimeBundleSlot::Draw(AsciiRenderProcedural& r, int offsetX, int offsetY) {
  DialogButton::Draw(r, offsetX, offsetY);
  const int x = offsetX + PositionX;
  const int y = offsetY + PositionY;
  title.Draw(r, x, y);
  subtitle.Draw(r, x, y);
  for (const auto& sprite : contentSprites) {
    // A handle from a dash entry holds no sprite and is passed over.
    if (AsciiSprite* s = sprite.get()) s->Draw(r, x, y);
  }
  limitedTimeHeader0.Draw(r, x, y);
  limitedTimeHeader1.Draw(r, x, y);
  limitedTimeClock.Draw(r, x, y, ClockColor());
}

}  // namespace glyphrun
