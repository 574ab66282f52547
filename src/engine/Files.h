// Whole-file reads and atomic writes: a write goes to a temporary file in the same folder,
// is flushed and synced, then renamed over the old file, so a crash or a full disk leaves
// either the old copy or the new one, never a torn file. A device or pipe is written in place.
#pragma once

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
 public:
  // The steps of an atomic write; the last makes the rename itself durable.
  enum class Step { Create, Write, Sync, Close, Rename, FolderSync };

  // False (with the reason in error, when given) if any step failed. A failure before the
  // rename leaves the old file untouched and removes the temporary one; a failed folder sync
  // comes after the rename, so the new file is in place but may not survive a power cut.
  [[nodiscard]] static bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes,
                                        std::string* error = nullptr);
  [[nodiscard]] static std::optional<std::string> ReadAll(const std::filesystem::path& path);
  // Removes the temporary files that writes of `path` left when the process was killed before
  // their rename (one start would otherwise leave one more each time). Only for a file that
  // no other process writes. The number removed.
  static int RemoveLeftoverTemporaries(const std::filesystem::path& path);

  // Tests: every later write fails at that step as if the system had refused it with that
  // error number; nothing ends that (the engine's reset does too).
  static void FailStepForTests(std::optional<Step> step, int errorNumber = EIO);
  // Tests and the kill harness: called before each step of every later write, on the writing
  // thread; an empty function ends that.
  static void SetStepHookForTests(std::function<void(Step)> hook);
};

}  // namespace engine
