// Whole-file reads and atomic writes: a write goes to a temporary file in the same folder,
// is flushed and synced, then renamed over the old file, so a crash or a full disk leaves
// either the old copy or the new one, never a torn file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  // False (with the reason in error, when given) if anything failed; the old file is then untouched.
  [[nodiscard]] static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                                        std::string* error = nullptr);
  [[nodiscard]] static std::optional<std::string> ReadAll(const std::filesystem::path& path);
};

}  // namespace engine
