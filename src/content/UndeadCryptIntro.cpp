/*
 * Decides what the skull game gives next and when, from two shared static values: the count of
 * plays and the date of the next treasure. A caller sets the next date while the count still
 * leaves out the treasure being handed over, and raises the count afterwards. Serialize and Parse
 * carry both values through the save text.
 */
#include "content/UndeadCryptIntro.h"

#include "foundation/DateWrapper.h"
#include "foundation/SlimJson.h"
#include "game/quests/QuestController.h"
#include "services/platform/NotificationMacros.h"

namespace glyphrun {

bool UndeadCryptIntro::IsItemKey() {
  // Without a quest controller the prize counts as the key, so IsTreasureAvailable answers false
  // too.
  const QuestController* quests = QuestController::singleton();
  return !quests || !quests->IsAvailable(u"undead_crypt");
}

bool UndeadCryptIntro::IsTreasureAvailable() {
  // The key game comes first and is never limited; the first treasure follows it at once.
  if (timesPlayed < 1 || IsItemKey()) return false;
  if (timesPlayed == 1) return true;
  return DateWrapper::Now() >= nextTreasureAvailableDate;
}

double UndeadCryptIntro::GetTreasureSecondsRemaining() {
  return (nextTreasureAvailableDate - DateWrapper::Now()).TotalSeconds();
}

void UndeadCryptIntro::ResetClock() { nextTreasureAvailableDate = DateWrapper::Now(); }

void UndeadCryptIntro::SetNextTreasureAvailableDate() {
  const engine::DateTime now = DateWrapper::Now();
  // The first treasure is handed over at a count of 1 and puts the second five minutes away; at 2
  // the wait is an hour, from 3 on it is 23 hours.
  if (timesPlayed <= 0) {
    nextTreasureAvailableDate = now;
  } else if (timesPlayed == 1) {
    nextTreasureAvailableDate = now.AddMinutes(5);
  } else if (timesPlayed == 2) {
    nextTreasureAvailableDate = now.AddHours(1);
  } else {
    nextTreasureAvailableDate = now.AddHours(23);
  }
  if (timesPlayed > 0) NotificationMacros::UndeadCryptIntro(nextTreasureAvailableDate);
}

std::u16string UndeadCryptIntro::Serialize() {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"timesPlayed", timesPlayed);
  SlimJson::AddProperty(u"nextTreasureAvailableDate", nextTreasureAvailableDate);
  return SlimJson::EndSerialization();
}

void UndeadCryptIntro::Parse(const std::optional<std::u16string>& sjson) {
  // Cleared first, so a save without this section keeps nothing from the progress held before.
  ClearProgress();
  if (!sjson) return;
  timesPlayed = SlimJson::ParseInt(*sjson, u"timesPlayed", 0);
  nextTreasureAvailableDate = SlimJson::ParseDateTime(*sjson, u"nextTreasureAvailableDate");
}

void UndeadCryptIntro::ClearProgress() {
  timesPlayed = 0;
  ResetClock();
}

}  // namespace glyphrun
