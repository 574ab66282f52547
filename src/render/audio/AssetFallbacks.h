// The table of fallback ids for music tracks that are missing: a text asset whose "entries"
// array lists key, fallback, key, fallback, ...
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace glyphrun {

class AssetFallbacks {
 public:
  // The text asset's path.
  std::string jsonFile;
  // Built by the first Init.
  std::optional<std::map<std::u16string, std::u16string, std::less<>>> mapping;

  // Once only. A missing file or one without the array gives an empty table; a repeated
  // key keeps its first fallback; an unpaired last entry is not used.
  void Init();
  [[nodiscard]] std::optional<std::u16string> GetFallback(std::u16string_view key) const;
};

}  // namespace glyphrun
