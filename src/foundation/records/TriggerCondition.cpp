// Reading and writing a trigger condition.
#include "foundation/records/TriggerCondition.h"

#include <limits>

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a condition to text and back. The writer leaves out false flags, unset texts and
// negative counts, and the reader supplies a default for each absent number or flag.
TriggerCondition TriggerCondition::FromString(std::u16string_view sjson) {
  constexpr int32_t kNever = std::numeric_limits<int32_t>::max();
  TriggerCondition c;
  c.x = SlimJson::ParseInt(sjson, u"x", kNever);
  c.section = SlimJson::ParseInt(sjson, u"section", kNever);
  c.completeQuest = SlimJson::ParseBool(sjson, u"completeQuest", false);
  c.leaveQuest = SlimJson::ParseBool(sjson, u"leaveQuest", false);
  c.requiresFlag = SlimJson::Parse(sjson, u"requiresFlag");
  c.blockedByFlag = SlimJson::Parse(sjson, u"blockedByFlag");
  c.characterDead = SlimJson::Parse(sjson, u"characterDead");
  c.enemyEngaged = SlimJson::Parse(sjson, u"enemyEngaged");
  c.enemyCount = SlimJson::ParseInt(sjson, u"enemyCount", -1);
  return c;
}

std::u16string TriggerCondition::ToString() const {
  SlimJson::BeginSerialization();
  // Written even at the int32 maximum, so a condition read without an x key gets an explicit
  // 2147483647 when it is written again and still compares equal.
  SlimJson::AddProperty(u"x", x);
  SlimJson::AddProperty(u"section", section);
  if (completeQuest) SlimJson::AddProperty(u"completeQuest", true);
  if (leaveQuest) SlimJson::AddProperty(u"leaveQuest", true);
  detail::AddIfSet(u"requiresFlag", requiresFlag);
  detail::AddIfSet(u"blockedByFlag", blockedByFlag);
  detail::AddIfSet(u"characterDead", characterDead);
  detail::AddIfSet(u"enemyEngaged", enemyEngaged);
  // Zero is a real count and has to be written, since an absent key reads back as -1. A count of
  // -5 is skipped and also returns as -1.
  if (enemyCount >= 0) SlimJson::AddProperty(u"enemyCount", enemyCount);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
