// The one folder for saves, preferences and script storage: the --data-dir value, else
// GLYPHRUN_DATA_DIR, else $XDG_DATA_HOME/glyphrun, else ~/.local/share/glyphrun.
#pragma once

#include <filesystem>

namespace engine {

class DataFolder {
 public:
  // Created on demand; a folder that cannot be created is logged and still returned.
  [[nodiscard]] static std::filesystem::path Path();
  // The app's --data-dir; an empty path goes back to the environment's choice.
  static void Set(std::filesystem::path folder);
  static void Reset();
};

}  // namespace engine
