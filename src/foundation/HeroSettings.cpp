// The hero settings section.
#include "foundation/HeroSettings.h"

#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"

namespace glyphrun {

// Moves the class-wide hero settings to and from their section text and keeps lastSaveTime in step
// with the clock. Saving only ever moves that time forward, so a clock set back leaves it in the
// future, where HourglassBonus can bring it closer again.
std::u16string HeroSettings::Serialize() {
  const engine::DateTime now = DateWrapper::Now();
  if (lastSaveTime < now) lastSaveTime = now;
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"lastSaveTime", lastSaveTime);
  SlimJson::AddProperty(u"playerName", SlimJson::SanitizeOutsideText(name));
  SlimJson::AddProperty(u"bigHead", bigHeadEnabled);
  return SlimJson::EndSerialization();
}

void HeroSettings::Parse(const std::optional<std::u16string>& sjson) {
  if (!sjson) {
    ClearProgress();
    return;
  }
  // Read everything first, so a malformed section leaves the settings as they were.
  const engine::DateTime readTime = SlimJson::ParseDateTime(*sjson, u"lastSaveTime", DateWrapper::Now());
  std::u16string readName = SlimJson::Parse(*sjson, u"playerName", DEFAULT_NAME);
  const bool readBigHead = SlimJson::ParseBool(*sjson, u"bigHead", false);
  // Nothing from here on parses, so the three values change together or not at all.
  lastSaveTime = readTime;
  name = std::move(readName);
  bigHeadEnabled = readBigHead;
}

void HeroSettings::ClearProgress() {
  lastSaveTime = engine::DateTime::MinValue();
  name = DEFAULT_NAME;
  bigHeadEnabled = false;
}

void HeroSettings::ResetClock() {
  lastSaveTime = DateWrapper::Now();
}

void HeroSettings::HourglassBonus() {
  const engine::DateTime now = DateWrapper::Now();
  if (lastSaveTime <= now) return;
  const engine::TimeSpan day = engine::TimeSpan::FromHours(24);
  // With the time 5 hours ahead the result is now; 3 days ahead becomes 2 days ahead.
  lastSaveTime = (lastSaveTime - now) <= day ? now : lastSaveTime - day;
}

}  // namespace glyphrun
