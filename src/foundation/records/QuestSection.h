// One stretch of a location: random, procedural and fixed encounters, and a sub-section that
// spawns on a condition.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/records/Encounter.h"
#include "foundation/records/ProcGen.h"
#include "foundation/records/RecordText.h"
#include "foundation/records/SubSectionSpawn.h"

namespace glyphrun::Data {

struct QuestSection {
  // Sub-sections nest; deeper text than this is a malformed value, not a deep recursion.
  static constexpr int MAX_SUB_SECTION_DEPTH = 32;

  int32_t rndCount = 0;
  std::optional<std::vector<std::u16string>> rndIds;
  std::optional<std::vector<std::pair<std::u16string, int32_t>>> maxPerId;
  int32_t minX = 0;
  int32_t maxX = 0;
  int32_t minY = 0;
  int32_t maxY = 0;
  int32_t minLevel = 0;
  int32_t maxLevel = 0;
  std::optional<ProcGen> procGen;
  std::optional<std::vector<Encounter>> fixedEncounters;
  bool allowElite = false;
  std::optional<SubSectionSpawn> subSectionSpawn;
  Box<QuestSection> subSection;

  // A deep copy of each section (written to text and read back); nothing for nothing.
  [[nodiscard]] static std::optional<std::vector<QuestSection>> Copy(
      const std::optional<std::vector<QuestSection>>& sectionsToCopy);

  // Raises FormatError for sub-sections nested deeper than MAX_SUB_SECTION_DEPTH.
  [[nodiscard]] static QuestSection FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const QuestSection&, const QuestSection&) = default;

 private:
  [[nodiscard]] static QuestSection FromString(std::u16string_view sjson, int depth);
};

}  // namespace glyphrun::Data
