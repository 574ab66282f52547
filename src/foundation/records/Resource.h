// The resources that quests cost and reward, written by member name.
#pragma once

#include <cstdint>
#include <string_view>
#include <utility>

#include "foundation/core/EnumNames.h"

namespace glyphrun::Data {

// Gives each resource a fixed 32-bit number and, in the table below, a text equal to its member
// name. Code that needs the text goes through the EnumNames specialization, so a new member takes
// two edits: one here and one in the table.
enum class Resource : int32_t {
  None = 0,
  Stone = 1,
  Wood = 2,
  Tar = 3,
  Xi = 4,
  Bronze = 5,
  PalmLeaves = 6,
  Ivory = 7,
  Coin = 8,
  CrystalPowder = 9,
};

}  // namespace glyphrun::Data

template <>
struct glyphrun::EnumNames<glyphrun::Data::Resource> {
  using E = glyphrun::Data::Resource;
  // Kept by hand: nothing here makes the compiler compare it with the enum, so a member without a
  // pair has no text in this table.
  static constexpr std::pair<E, std::u16string_view> entries[] = {{E::None, u"None"},
                                                                  {E::Stone, u"Stone"},
                                                                  {E::Wood, u"Wood"},
                                                                  {E::Tar, u"Tar"},
                                                                  {E::Xi, u"Xi"},
                                                                  {E::Bronze, u"Bronze"},
                                                                  {E::PalmLeaves, u"PalmLeaves"},
                                                                  {E::Ivory, u"Ivory"},
                                                                  {E::Coin, u"Coin"},
                                                                  {E::CrystalPowder, u"CrystalPowder"}};
};
