// A named group of quests; a group id given where a quest id is expected stands for all of them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glyphrun::Data {

struct QuestGroup {
  std::optional<std::u16string> id;
  std::optional<std::vector<std::u16string>> groupedQuestIds;

  [[nodiscard]] static QuestGroup FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const QuestGroup&, const QuestGroup&) = default;
};

}  // namespace glyphrun::Data
