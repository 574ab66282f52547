// The reminders' texts, dates and re-schedule flags.
#include "services/platform/NotificationMacros.h"

#include "engine/Clock.h"
#include "engine/frontend/Gui.h"
#include "foundation/HeroSettings.h"
#include "foundation/Te.h"
#include "services/platform/LocalNotifications.h"

namespace glyphrun {

namespace {

// Each reminder call turns text ids into text in the current language and passes title, body, date
// and a re-schedule flag through this one function to the local notifications component. Without
// such a component the request is dropped silently, so callers need no check of their own. The
// developer buttons take the same path with a date ten seconds ahead; their layout depends on the
// shared button position, which has to be set back before the first button of a pass.
void Schedule(const std::u16string& title, const std::u16string& body, const engine::DateTime& when,
              bool reschedule) {
  if (LocalNotifications* n = LocalNotifications::singleton()) {
    n->Schedule(title, body, when, reschedule);
  }
}

// Works on a copy and swaps characters one for one, so the length stays the same: "Red\nMoon"
// becomes "Red Moon", and two line feeds in a row become two spaces.
std::u16string OnOneLine(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) {
    if (c == u'\n') c = u' ';
  }
  return out;
}

// The first placeholder "{0}" takes the value; a text without one is left as it is.
std::u16string PutInFirstPlaceholder(std::u16string text, const std::u16string& value) {
  const size_t at = text.find(u"{0}");
  // The 3 is the length of "{0}". Just the first match is replaced, so a second "{0}" in a text
  // would be delivered as it stands.
  if (at != std::u16string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

void NotificationMacros::FTUE() {
  FTUE(engine::Clock::Get().LocalNow().AddDays(1));
}

void NotificationMacros::FTUE(const engine::DateTime& reminderDate) {
  Schedule(Te::xt(u"tid_notification_ftue_t"), Te::xt(u"tid_notification_ftue_b2"), reminderDate, false);
}

void NotificationMacros::UndeadCryptIntro(const engine::DateTime& treasureAvailableDate) {
  Schedule(Te::xt(u"tid_notification_scotty_t"),
           PutInFirstPlaceholder(Te::xt(u"tid_notification_scotty_b"), HeroSettings::name), treasureAvailableDate,
           true);
}

void NotificationMacros::LegendQuestUnlock(const engine::DateTime& unlockDate) {
  Schedule(Te::xt(u"tid_notification_quest_t"), Te::xt(u"tid_notification_quest_b"), unlockDate, true);
}

void NotificationMacros::OfflineFarmingComplete(std::u16string_view locationName,
                                                const engine::DateTime& completionDate) {
  Schedule(Te::xt(locationName), Te::xt(u"tid_notification_offline_b"), completionDate, false);
}

void NotificationMacros::SeasonalEventStarting(std::u16string_view eventTitle, std::u16string_view eventBody,
                                               const engine::DateTime& startDate) {
  Schedule(OnOneLine(eventTitle), OnOneLine(eventBody), startDate, true);
}

void NotificationMacros::BeginButtons() {
  // One step of 70 above the first button: AddButton steps before it draws, so the buttons land at
  // 10, 80, 150 and so on, 65 high with a gap of 5.
  posY = -60;
}

bool NotificationMacros::AddButton(const std::u16string& label) {
  posY += 70;
  return engine::Gui::Button(engine::Rect(10, posY, 200, 65), label);
}

void NotificationMacros::DebugGUI() {
  posY = -60;
  // Taken once per pass, so a button pressed in this pass counts its ten seconds from the same
  // moment.
  const engine::DateTime soon = engine::Clock::Get().LocalNow().AddSeconds(10);
  if (AddButton(u"Schedule")) Schedule(u"Hello", u"World!", soon, false);
  if (AddButton(u"FTUE")) FTUE(soon);
  if (AddButton(u"Scotty")) UndeadCryptIntro(soon);
  if (AddButton(u"Legend Quest")) LegendQuestUnlock(soon);
  if (AddButton(u"Offline Farm")) OfflineFarmingComplete(u"Rocky Plateau", soon);
}

}  // namespace glyphrun
