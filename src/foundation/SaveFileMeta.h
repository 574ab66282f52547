// One save slot's record: the summary that the slot list shows and the enciphered progress
// data, read from and written to the record text that the back end stores.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/DateTime.h"

namespace glyphrun {

// Strings that are not set are empty.
struct SaveFileMeta {
  std::u16string saveId;
  std::u16string uniqueId;
  std::u16string createdId;
  engine::DateTime timestamp{};
  std::u16string displayName;
  std::u16string version;
  bool isDebug = false;
  std::u16string playerName;
  int32_t playerXP = 0;
  int32_t playerLevel = 0;
  int32_t totalStars = 0;
  int32_t gearPoints = 20000;
  std::u16string leftItemId;
  std::u16string leftItemData;
  std::u16string rightItemId;
  std::u16string rightItemData;
  bool bigHead = false;
  bool hasQuestStone = false;
  std::u16string progressData;
  bool encrypted = false;
  // Not stored: the record or its progress data cannot be read. Such a slot is listed so the
  // player sees it, and is never loaded nor saved over without the player's word.
  bool damaged = false;

  // Every field from a record text; a missing key gives the reader's default (the local
  // time now for the timestamp, "simple one" for the name, 0 gear points). A malformed
  // value raises FormatError.
  void FromString(std::u16string_view sjson);
  // The record text in the current layout; "cId" only when there is a creator id.
  [[nodiscard]] std::u16string ToString() const;
  // A record made for a new game: no slot the game saves is without a name.
  [[nodiscard]] bool IsNew() const { return displayName.empty(); }
};
}  // namespace glyphrun
