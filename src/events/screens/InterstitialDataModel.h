// A server announcement as the web service sends it: id, wrap width, expiry and its content
// entries.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"

namespace glyphrun {

struct InterstitialDataModel {
  std::u16string id;
  int width = 0;
  engine::DateTime expiration;
  std::vector<std::u16string> info;

  // None for an empty reply or one without entries. A "yyyyMMdd" expiry lasts to the end of
  // that day; a missing one is the moment of reading, already past when compared.
  [[nodiscard]] static std::optional<InterstitialDataModel> FromString(std::u16string_view text);
};

}  // namespace glyphrun
