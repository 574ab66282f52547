// A preference store of its own in a temporary folder for the length of a test.
#pragma once

#include <filesystem>

namespace glyphrun {

class ScopedPreferences {
 public:
  ScopedPreferences();
  ~ScopedPreferences();
  ScopedPreferences(const ScopedPreferences&) = delete;
  ScopedPreferences& operator=(const ScopedPreferences&) = delete;

  [[nodiscard]] const std::filesystem::path& folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
};

}  // namespace glyphrun
