// The desktop's list of screen resolutions. None are offered here (the window front end sizes
// itself), so the list is empty and no entry is current.
#pragma once

#include <string>
#include <vector>

namespace glyphrun {

class SettingsResolutions {
 public:
  [[nodiscard]] static std::vector<std::u16string> GetResolutionStrings() { return {}; }
  [[nodiscard]] static int GetCurrentIndex() { return -1; }
  static void SetResolutionByIndex(int /*index*/) {}
  static void Save() {}
  static void Load() {}
};

}  // namespace glyphrun
