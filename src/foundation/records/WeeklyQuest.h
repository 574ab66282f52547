// One goal of the weekly quest list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foundation/core/EnumNames.h"

namespace glyphrun::Data {

// Describes one goal by its kind, two flags, an optional text and a number. The table after the
// struct supplies the name under which the kind is written. Equality covers every field, so two
// goals that differ only in hasSeen are unequal.
struct WeeklyQuest {
  enum class Type : int32_t {
    FindAllStones = 0,
    UpgradeStarOuro = 1,
    UpgradeStarStone = 2,
    UpgradeOuroboros = 3,
    ImproveStars = 4,
    ImproveTime = 5,
  };

  Type type = Type::FindAllStones;
  bool hasSeen = false;
  bool completed = false;
  // Unset and empty differ: an empty text is still passed to the writer, an unset one is not.
  std::optional<std::u16string> locId;
  int32_t goal = 0;

  [[nodiscard]] static WeeklyQuest FromString(std::u16string_view sjson);
  [[nodiscard]] std::u16string ToString() const;
  friend bool operator==(const WeeklyQuest&, const WeeklyQuest&) = default;
};

}  // namespace glyphrun::Data

template <>
struct glyphrun::EnumNames<glyphrun::Data::WeeklyQuest::Type> {
  using E = glyphrun::Data::WeeklyQuest::Type;
  // Needs one pair for each member of Type, since ToString takes the written name from here.
  static constexpr std::pair<E, std::u16string_view> entries[] = {
      {E::FindAllStones, u"FindAllStones"},       {E::UpgradeStarOuro, u"UpgradeStarOuro"},
      {E::UpgradeStarStone, u"UpgradeStarStone"}, {E::UpgradeOuroboros, u"UpgradeOuroboros"},
      {E::ImproveStars, u"ImproveStars"},         {E::ImproveTime, u"ImproveTime"}};
};
