// The content of a quest file: its quests and quest groups.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/records/Quest.h"
#include "foundation/records/QuestGroup.h"

namespace glyphrun::Data {

struct QuestCollection {
  std::optional<std::vector<Quest>> quests;
  std::optional<std::vector<QuestGroup>> questGroups;

  [[nodiscard]] static QuestCollection FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const QuestCollection&, const QuestCollection&) = default;
};

}  // namespace glyphrun::Data
