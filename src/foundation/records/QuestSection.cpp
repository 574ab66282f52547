// Reading, writing and copying a quest section.
#include "foundation/records/QuestSection.h"

#include "foundation/core/FormatError.h"

namespace glyphrun::Data {

// Reads, writes and copies sections that can nest through subSection. The public reader starts the
// private one at depth 0, which calls itself for each level below. Copy passes every section
// through ToString and FromString, so a new field must be handled in both to survive a copy.
QuestSection QuestSection::FromString(std::u16string_view sjson) {
  return FromString(sjson, 0);
}

QuestSection QuestSection::FromString(std::u16string_view sjson, int depth) {
  // The outermost section has depth 0, so depths 0 to 32 are read, and the next level raises the
  // error before any of its keys are parsed.
  if (depth > MAX_SUB_SECTION_DEPTH) throw FormatError("Sub-sections are nested too deeply");
  QuestSection s;
  s.rndCount = SlimJson::ParseInt(sjson, u"rndCount", 0);
  s.rndIds = SlimJson::ParseArray(sjson, u"rndIds");
  s.maxPerId = SlimJson::ParseIntDictionary(sjson, u"maxPerId");
  s.minX = SlimJson::ParseInt(sjson, u"minX", 0);
  s.maxX = SlimJson::ParseInt(sjson, u"maxX", 0);
  s.minY = SlimJson::ParseInt(sjson, u"minY", 0);
  s.maxY = SlimJson::ParseInt(sjson, u"maxY", 0);
  s.minLevel = SlimJson::ParseInt(sjson, u"minLevel", 0);
  s.maxLevel = SlimJson::ParseInt(sjson, u"maxLevel", 0);
  s.procGen = detail::ParseRecord<ProcGen>(sjson, u"procGen");
  s.fixedEncounters = detail::ParseRecords<Encounter>(sjson, u"fixed");
  s.allowElite = SlimJson::ParseBool(sjson, u"allowElite", false);
  s.subSectionSpawn = detail::ParseRecord<SubSectionSpawn>(sjson, u"subSectionSpawn");
  if (auto sub = SlimJson::Parse(sjson, u"subSection"))
    s.subSection = Box<QuestSection>(FromString(*sub, depth + 1));
  return s;
}

std::u16string QuestSection::ToString() const {
  SlimJson::BeginSerialization();
  if (rndCount > 0) SlimJson::AddProperty(u"rndCount", rndCount);
  detail::AddIfSet(u"rndIds", rndIds);
  if (maxPerId && !maxPerId->empty()) {
    // The caps are built as an inner object with the ids as keys. It must be ended before its text
    // can be added to the outer object still under construction.
    SlimJson::BeginSerialization();
    for (const auto& [id, cap] : *maxPerId) SlimJson::AddProperty(id, cap);
    const std::u16string caps = SlimJson::EndSerialization();
    SlimJson::AddProperty(u"maxPerId", std::u16string_view(caps));
  }
  // A negative minX is written too; only 0, the reader's default, is left out.
  if (minX != 0) SlimJson::AddProperty(u"minX", minX);
  if (maxX > 0) SlimJson::AddProperty(u"maxX", maxX);
  if (minY > 0) SlimJson::AddProperty(u"minY", minY);
  if (maxY > 0) SlimJson::AddProperty(u"maxY", maxY);
  if (minLevel > 0) SlimJson::AddProperty(u"minLevel", minLevel);
  if (maxLevel > 0) SlimJson::AddProperty(u"maxLevel", maxLevel);
  detail::AddRecordIfSet(u"procGen", procGen);
  detail::AddIfSet(u"fixed", fixedEncounters);
  if (allowElite) SlimJson::AddProperty(u"allowElite", true);
  detail::AddRecordIfSet(u"subSectionSpawn", subSectionSpawn);
  if (subSection) detail::AddRecord(u"subSection", *subSection);
  return SlimJson::EndSerialization();
}

std::optional<std::vector<QuestSection>> QuestSection::Copy(
    const std::optional<std::vector<QuestSection>>& sectionsToCopy) {
  // Keeps unset apart from empty: an empty list is copied as an empty list.
  if (!sectionsToCopy) return std::nullopt;
  std::vector<QuestSection> copies;
  copies.reserve(sectionsToCopy->size());
  for (const QuestSection& section : *sectionsToCopy) copies.push_back(FromString(section.ToString()));
  return copies;
}

}  // namespace glyphrun::Data
