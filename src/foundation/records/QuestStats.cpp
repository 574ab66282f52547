// Reading (two key sets) and writing (the short one) quest statistics.
#include "foundation/records/QuestStats.h"

#include "foundation/SlimJson.h"

namespace glyphrun::Data {

// Holds the best time and running averages of a quest and converts them to and from text.
// FromString accepts two sets of keys, while ToString writes one, so statistics read in the long
// form take the short form when next written.
void QuestStats::ClearProgress() {
  bestTime = 0;
  averageTime = averageHPLost = averageHPGained = averageKiGained = 0;
  averageXpGained = averageResGained = averageDamageDealt = 0;
}

QuestStats QuestStats::FromString(std::u16string_view sjson) {
  QuestStats s;
  s.questId = SlimJson::Parse(sjson, u"id");
  // The presence of this one key, even with the value 0, picks the set for all fields but the id.
  // The sets are not mixed: a text with both bestTime and aT takes averageTime from the long key
  // and ignores aT.
  if (SlimJson::HasKey(sjson, u"bestTime")) {
    // The old long keys never had the experience and damage averages.
    s.lastPlayedDifficulty = SlimJson::ParseInt(sjson, u"lastPlayedDifficulty", 0);
    s.bestTime = SlimJson::ParseInt(sjson, u"bestTime", 0);
    s.averageTime = SlimJson::ParseFloat(sjson, u"averageTime", 0);
    s.averageHPLost = SlimJson::ParseFloat(sjson, u"averageHPLost", 0);
    s.averageHPGained = SlimJson::ParseFloat(sjson, u"averageHPGained", 0);
    s.averageKiGained = SlimJson::ParseFloat(sjson, u"averageKiGained", 0);
    s.averageResGained = SlimJson::ParseFloat(sjson, u"averageResGained", 0);
  } else {
    s.lastPlayedDifficulty = SlimJson::ParseInt(sjson, u"lpDiff", 0);
    s.bestTime = SlimJson::ParseInt(sjson, u"bT", 0);
    s.averageTime = SlimJson::ParseFloat(sjson, u"aT", 0);
    s.averageHPLost = SlimJson::ParseFloat(sjson, u"aHl", 0);
    s.averageHPGained = SlimJson::ParseFloat(sjson, u"aHg", 0);
    s.averageKiGained = SlimJson::ParseFloat(sjson, u"aKg", 0);
    s.averageXpGained = SlimJson::ParseFloat(sjson, u"aXg", 0);
    s.averageResGained = SlimJson::ParseFloat(sjson, u"aRg", 0);
    s.averageDamageDealt = SlimJson::ParseFloat(sjson, u"d", 0);
  }
  return s;
}

std::u16string QuestStats::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", questId);
  // Left out at 0, which the reader assumes for a missing key; the same holds for the last two
  // averages below.
  if (lastPlayedDifficulty > 0) SlimJson::AddProperty(u"lpDiff", lastPlayedDifficulty);
  SlimJson::AddProperty(u"bT", bestTime);
  SlimJson::AddProperty(u"aT", averageTime);
  SlimJson::AddProperty(u"aHl", averageHPLost);
  SlimJson::AddProperty(u"aHg", averageHPGained);
  SlimJson::AddProperty(u"aKg", averageKiGained);
  SlimJson::AddProperty(u"aXg", averageXpGained);
  if (averageResGained != 0) SlimJson::AddProperty(u"aRg", averageResGained);
  if (averageDamageDealt != 0) SlimJson::AddProperty(u"d", averageDamageDealt);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
