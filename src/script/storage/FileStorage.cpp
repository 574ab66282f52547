// A file store on a folder of the disk.
#include "script/storage/FileStorage.h"

#include <chrono>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/Files.h"
#include "engine/Text.h"

namespace Runeweave {

namespace fs = std::filesystem;

FileStorage::FileStorage(fs::path root) : root_(std::move(root)) {}

// Works on the text of the path alone. Normalizing comes first so that inner ".." parts cancel:
// "a/../b.txt" becomes "b.txt" and is accepted, while "a/../../b.txt" becomes "../b.txt" and gives
// an empty path.
fs::path FileStorage::ResolveInside(const fs::path& root, std::u16string_view relFilename) {
  const fs::path relative = fs::path(engine::Utf16ToUtf8(relFilename)).lexically_normal();
  // The root name is tested on its own because on Windows a path such as "C:x" has a drive yet is
  // not absolute.
  if (relative.empty() || relative.is_absolute() || relative.has_root_name()) return {};
  for (const fs::path& part : relative) {
    if (part == "..") return {};
  }
  return root / relative;
}

bool FileStorage::Exists(std::u16string_view relFilename) {
  const fs::path path = Resolve(relFilename);
  // With an error code the check gives false on a disk error instead of throwing.
  std::error_code error;
  return !path.empty() && fs::is_regular_file(path, error);
}

std::optional<std::u16string> FileStorage::LoadTextFile(std::u16string_view relFilename) {
  if (!Exists(relFilename)) return std::nullopt;
  std::optional<std::string> bytes = engine::Files::ReadAll(Resolve(relFilename));
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte order mark is no text
  return engine::Utf8ToUtf16(text);
}

void FileStorage::SaveTextFile(std::u16string_view relFilename, std::u16string_view text) {
  const fs::path path = Resolve(relFilename);
  if (path.empty())
    throw std::runtime_error("Not a path inside the store: " + engine::Utf16ToUtf8(relFilename));
  std::error_code error;
  // A failure here is not reported by itself; the write below fails in turn and gives the reason.
  fs::create_directories(path.parent_path(), error);
  std::string reason;
  if (!engine::Files::WriteAtomic(path, engine::Utf16ToUtf8(text), &reason)) {
    throw std::runtime_error("Unable to write " + path.string() + ": " + reason);
  }
}

void FileStorage::Delete(std::u16string_view relFilename) {
  const fs::path path = Resolve(relFilename);
  std::error_code error;
  // Removing a file that is not there is no error, and other failures are ignored too.
  if (!path.empty()) fs::remove(path, error);
}

engine::DateTime FileStorage::GetModifiedTime(std::u16string_view relFilename) {
  const fs::path path = Resolve(relFilename);
  std::error_code error;
  if (path.empty()) return engine::DateTime::MinValue();
  const fs::file_time_type written = fs::last_write_time(path, error);
  if (error) return engine::DateTime::MinValue();
  const auto sinceEpoch = std::chrono::file_clock::to_sys(written).time_since_epoch();
  // One tick is 100 nanoseconds, so one second after the Unix epoch is 10,000,000 ticks on top of
  // UnixEpochTicks. Times before the epoch give negative ticks and still work.
  const auto ticks =
      std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(sinceEpoch)
          .count();
  const std::int64_t total = engine::DateTime::UnixEpochTicks + ticks;
  // A time outside the range of DateTime is answered like a missing file.
  if (total < 0 || total > engine::DateTime::MaxTicks) return engine::DateTime::MinValue();
  return engine::DateTime(total, engine::DateTimeKind::Utc);
}

std::u16string FileStorage::GetStoragePath() {
  return engine::Utf8ToUtf16(root_.string());
}

}  // namespace Runeweave
