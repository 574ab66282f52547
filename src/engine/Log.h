// The platform log: where log entries end up (standard error, or a file when the
// terminal front end owns the screen). Budgets and formatting live above this layer.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogSeverity { Info, Warning, Error };

class Log {
 public:
  // Writes one entry; thread-safe. Entries carry no budget here.
  static void Write(LogSeverity severity, std::string_view utf8);
  // Sends entries to a file instead of standard error (empty path: back to standard error).
  // Returns false when the file cannot be opened; entries then stay on standard error.
  [[nodiscard]] static bool RedirectToFile(const std::string& path);
  // The file entries go to; empty while they go to standard error.
  [[nodiscard]] static std::string FilePath();
  // Tests capture entries; an empty function removes the capture.
  using Listener = std::function<void(LogSeverity, std::string_view)>;
  static void SetListener(Listener listener);
};

}  // namespace engine
