// The two restrictions several events share: an epic quest to finish first (asking unlocks it
// once the board's tutorial has begun), and a star stone of a least level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace glyphrun::EventRestrictions {

// Restricted while the epic quest is not on its cooldown; unlocks it first when locked.
[[nodiscard]] bool EpicQuestRestricted(std::u16string_view epicQuestId);
[[nodiscard]] std::u16string EpicQuestRestrictionText(std::u16string_view titleId);
// Restricted without a star stone, or with one below the level.
[[nodiscard]] bool StarStoneRestricted(int32_t minimumLevel);

}  // namespace glyphrun::EventRestrictions
