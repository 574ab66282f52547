// Reading and writing a quest-board quest instance.
#include "foundation/records/CustomQuestInstance.h"

#include "engine/Errors.h"
#include "foundation/records/RecordText.h"
#include "script/types/RuneweaveArray.h"

namespace glyphrun::Data {

// Reads and writes a player's quest instance and gives checked access to the definition attached
// to it. The definition is not read from the record, so def must be set separately before Title
// falls back to it or Icon and IsBasic are called; until then the access throws. FromString
// converts the lists in the script's data to script arrays right after parsing, and ToString
// writes the data back with the progress fields. The three text setters sanitize their input
// before storing it, because it ends up in the record text.
const CustomQuest& CustomQuestInstance::Definition::operator*() const {
  if (!quest_) throw engine::NullReferenceError();
  return *quest_;
}

void CustomQuestInstance::SetTitle(std::u16string_view text) {
  title = SlimJson::SanitizeOutsideText(text);
}

void CustomQuestInstance::SetStatus(std::u16string_view text) {
  status = SlimJson::SanitizeOutsideText(text);
}

void CustomQuestInstance::SetProgressTitle(std::u16string_view text) {
  progressTitle = SlimJson::SanitizeOutsideText(text);
}

// Works in place and calls itself for nested maps: in a map {a: [1, 2], b: {c: [3]}}, the list
// under a is replaced directly and the one under c by the inner call. Keys and the order of
// entries are not touched.
void CustomQuestInstance::ReplaceListsWithRWArray(SlimMap& map) {
  for (SlimEntry& entry : map.Entries()) {
    if (entry.value.IsMap()) {
      ReplaceListsWithRWArray(entry.value.AsMap());
    } else if (entry.value.IsList()) {
      // The script value of a list is an unnamed array of the same elements.
      const Runeweave::Value elements = entry.value.ToScriptValue();
      // A new array is made because the converted one has no name; this one carries the entry's
      // key and takes over the items.
      auto array = Runeweave::MakeRef<Runeweave::RuneweaveArray>(entry.key, nullptr);
      array->AddRange(elements.AsObject<Runeweave::RuneweaveArray>()->Items());
      entry.value = SlimValue(std::move(array));
    }
  }
}

CustomQuestInstance CustomQuestInstance::FromString(std::u16string_view sjson) {
  CustomQuestInstance i;
  i.customQuestId = SlimJson::Parse(sjson, u"customQuestId");
  i.instanceId = SlimJson::ParseInt(sjson, u"instanceId", 0);
  i.data = SlimJson::ParseDictionary(sjson, u"data");
  // Skipped when the record has no data, which then stays unset instead of becoming an empty map.
  if (i.data) ReplaceListsWithRWArray(*i.data);
  i.started = SlimJson::ParseBool(sjson, u"started", false);
  i.progress = SlimJson::ParseInt(sjson, u"progress", 0);
  i.target = SlimJson::ParseInt(sjson, u"target", 0);
  i.seen = SlimJson::ParseBool(sjson, u"seen", false);
  i.rewardClaimed = SlimJson::ParseBool(sjson, u"rewardClaimed", false);
  i.completed = SlimJson::ParseBool(sjson, u"completed", false);
  i.title = SlimJson::Parse(sjson, u"title");
  i.status = SlimJson::Parse(sjson, u"status");
  i.progressTitle = SlimJson::Parse(sjson, u"progressTitle");
  // The actions field is not optional, so a missing array simply leaves the list empty.
  if (auto actions = SlimJson::ParseArray(sjson, u"actions")) {
    i.actions.insert(i.actions.end(), actions->begin(), actions->end());
  }
  return i;
}

std::u16string CustomQuestInstance::ToString() const {
  SlimJson::BeginSerialization();
  SlimJson::AddProperty(u"customQuestId", customQuestId);
  SlimJson::AddProperty(u"instanceId", instanceId);
  // Unset data is written as an empty map, so the key is present in each record.
  SlimJson::AddProperty(u"data", data ? *data : SlimMap{});
  // Switches are left out when false and progress when 0, which are the values FromString falls
  // back to. Changing a fallback there would change the meaning of records already saved.
  if (started) SlimJson::AddProperty(u"started", true);
  if (seen) SlimJson::AddProperty(u"seen", true);
  detail::AddIfSet(u"title", title);
  SlimJson::AddProperty(u"status", status);
  detail::AddIfSet(u"progressTitle", progressTitle);
  SlimJson::AddProperty(u"target", target);
  if (progress != 0) SlimJson::AddProperty(u"progress", progress);
  if (completed) SlimJson::AddProperty(u"completed", true);
  if (rewardClaimed) SlimJson::AddProperty(u"rewardClaimed", true);
  if (!actions.empty()) SlimJson::AddProperty(u"actions", actions);
  return SlimJson::EndSerialization();
}

}  // namespace glyphrun::Data
