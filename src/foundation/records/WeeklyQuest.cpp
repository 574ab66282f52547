// Reading and writing a weekly quest.
#include "foundation/records/WeeklyQuest.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts a weekly goal to text and back. The type goes out by name and both flags even when
// false, while an unset locId or a zero goal is left out, matching what the reader gives for
// absent keys.
WeeklyQuest WeeklyQuest::FromString(std::u16string_view sjson) {
  WeeklyQuest w;
  w.type = SlimJson::ParseEnum<Type>(sjson, u"type");
  w.hasSeen = SlimJson::ParseBool(sjson, u"hasSeen", false);
  w.completed = SlimJson::ParseBool(sjson, u"completed", false);
  w.locId = SlimJson::Parse(sjson, u"locId");
  w.goal = SlimJson::ParseInt(sjson, u"goal", 0);
  return w;
}

std::u16string WeeklyQuest::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"type", std::u16string_view(EnumToName(type)));
  SlimJson::AddProperty(u"hasSeen", hasSeen);
  SlimJson::AddProperty(u"completed", completed);
  detail::AddIfSet(u"locId", locId);
  // Compares with zero rather than testing for above zero, so a negative goal survives the round
  // trip.
  if (goal != 0) SlimJson::AddProperty(u"goal", goal);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
