// Reading and writing a quest file.
#include "foundation/records/QuestCollection.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts between a quest file's text and its two lists, leaving the content of each element to
// Quest and QuestGroup; either list can be unset after reading.
QuestCollection QuestCollection::FromString(std::u16string_view sjson) {
  QuestCollection c;
  c.quests = detail::ParseRecords<Quest>(sjson, u"quests");
  c.questGroups = detail::ParseRecords<QuestGroup>(sjson, u"questGroups");
  return c;
}

std::u16string QuestCollection::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"quests", quests);
  detail::AddIfSet(u"questGroups", questGroups);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
