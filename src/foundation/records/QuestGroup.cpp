// Reading and writing a quest group.
#include "foundation/records/QuestGroup.h"

#include "foundation/records/RecordText.h"

namespace glyphrun::Data {

// Converts between a group's text and its id and quest ids; reader and writer must spell the keys
// alike, or a written group loses its list when read.
QuestGroup QuestGroup::FromString(std::u16string_view sjson) {
  QuestGroup g;
  g.id = SlimJson::Parse(sjson, u"id");
  g.groupedQuestIds = SlimJson::ParseArray(sjson, u"grouped_quest_ids");
  return g;
}

std::u16string QuestGroup::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"id", id);
  detail::AddIfSet(u"grouped_quest_ids", groupedQuestIds);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
