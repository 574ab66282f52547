// The store and the text files of the desktop back ends.
#include "persistence/FileStoreBase.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <system_error>

#include "engine/Assets.h"
#include "engine/Files.h"
#include "engine/Text.h"
#include "foundation/Utils.h"
#include "foundation/core/Format.h"
#include "script/storage/FileStorage.h"

namespace glyphrun {

namespace fs = std::filesystem;

// Turns store text into the store in memory and serves the text files in the storage folder.
// FromJson replaces the store only once a text has parsed, while ReadsBack parses into a scratch
// store and leaves the live one untouched. Names of text files must pass IsValidFileName; a
// refused one yields nothing, the minimum time or no action, except in StreamingCopy, which
// throws. Store text is UTF-8 on disk and UTF-16 in memory, converted in ReadFile and WriteFile.
void FileStoreBase::ImportFromString(std::u16string_view sjson) {
  if (!FromJson(sjson)) Utils::LogError(u"The store text could not be read; nothing was imported.");
}

bool FileStoreBase::FromJson(std::u16string_view sjson) {
  try {
    _dataDictionary = StorageDictionary::FromJson(sjson, ReadOrder());
    return true;
  } catch (const std::exception& e) {
    Utils::LogError(u"The store text could not be read: " + engine::Utf8ToUtf16(e.what()));
    return false;
  }
}

// Parses the text with the same ReadOrder a load uses, then looks up each entry in memory among
// the parsed ones. A missing or changed value gives false; an extra entry in the text does not.
bool FileStoreBase::ReadsBack(std::u16string_view text) const {
  StorageDictionary scratch;
  try {
    scratch = StorageDictionary::FromJson(text, ReadOrder());
  } catch (const std::exception&) {
    return false;
  }
  for (const auto& [key, value] : _dataDictionary.entries()) {
    const StorageDictionary::Value* read = scratch.Find(key);
    if (!read || *read != value) return false;
  }
  return true;
}

std::vector<std::u16string> FileStoreBase::ListDir(std::u16string_view /*relDir*/) {
  throw NotImplementedError("ListDir is not implemented by the file back ends");
}

// An empty path stands for a refused name, so callers must test for it before using the path.
fs::path FileStoreBase::FilePath(std::u16string_view relFilename) {
  if (!IsValidFileName(relFilename)) return {};
  return Runeweave::FileStorage::ResolveInside(StorageFolder(), relFilename);
}

bool FileStoreBase::Exists(std::u16string_view relFilename) {
  const fs::path path = FilePath(relFilename);
  std::error_code error;
  return !path.empty() && fs::exists(path, error);
}

std::optional<std::u16string> FileStoreBase::LoadTextFile(std::u16string_view relFilename) {
  if (!IsValidFileName(relFilename)) return std::nullopt;
  return Runeweave::FileStorage(StorageFolder()).LoadTextFile(relFilename);
}

void FileStoreBase::SaveTextFile(std::u16string_view relFilename, std::u16string_view text) {
  if (IsValidFileName(relFilename)) Runeweave::FileStorage(StorageFolder()).SaveTextFile(relFilename, text);
}

void FileStoreBase::Delete(std::u16string_view relFilename) {
  if (IsValidFileName(relFilename)) Runeweave::FileStorage(StorageFolder()).Delete(relFilename);
}

engine::DateTime FileStoreBase::GetModifiedTime(std::u16string_view relFilename) {
  if (!IsValidFileName(relFilename)) return engine::DateTime::MinValue();
  return Runeweave::FileStorage(StorageFolder()).GetModifiedTime(relFilename);
}

engine::DateTime FileStoreBase::GetCreatedTime(std::u16string_view relFilename) {
  const fs::path path = FilePath(relFilename);
  if (path.empty()) return engine::DateTime::MinValue();
  struct statx info {};
  // statx is used because std::filesystem offers no creation time; a failed call, such as one for
  // a missing file, gives MinValue.
  if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &info) != 0) return engine::DateTime::MinValue();
  // A file system that keeps no birth time: its last change stands in.
  const statx_timestamp stamp = (info.stx_mask & STATX_BTIME) != 0 ? info.stx_btime : info.stx_ctime;
  // A tick is 100 ns, hence the division: 1,250 ns add 12 ticks and the rest is dropped.
  const int64_t ticks = engine::DateTime::UnixEpochTicks + stamp.tv_sec * engine::TimeSpan::TicksPerSecond +
                        stamp.tv_nsec / 100;
  if (ticks < 0 || ticks > engine::DateTime::MaxTicks) return engine::DateTime::MinValue();
  return engine::DateTime(ticks, engine::DateTimeKind::Utc);
}

void FileStoreBase::StreamingCopy(std::u16string_view relSrc, std::u16string_view relDst,
                                  const IncludeFilePredicate& includePredicate) {
  const std::vector<fs::path> roots = engine::Assets::Roots();
  // front() must not be called on an empty list, so having no root gives an empty path and the
  // test below throws.
  const fs::path source =
      roots.empty() ? fs::path() : Runeweave::FileStorage::ResolveInside(roots.front(), relSrc);
  const fs::path target = FilePath(relDst);
  std::error_code error;
  if (source.empty() || target.empty() || !fs::exists(source, error)) {
    throw std::runtime_error("Invalid streaming file copy src");
  }
  const auto copyFile = [](const fs::path& from, const fs::path& to) {
    const std::optional<std::string> bytes = engine::Files::ReadAll(from);
    std::string reason;
    if (!bytes || !engine::Files::WriteAtomic(to, *bytes, &reason))
      throw std::runtime_error("Unable to copy " + from.string() + " to " + to.string() + ": " + reason);
  };
  if (fs::is_directory(source, error)) {
    // The folder walk is the foundation's; each file it lets through is written atomically here.
    Utils::DirectoryCopy(source, target, true, [&](const fs::path& from, const fs::path& to) {
      // A null predicate lets every file through; copyFile throws when a file cannot be read or
      // written.
      if (!includePredicate || includePredicate(from, to)) copyFile(from, to);
      return false;
    });
    return;
  }
  // includePredicate is not asked about a single file. A failure to make the folders is not
  // reported here; it shows when copyFile cannot write and throws.
  fs::create_directories(target.parent_path(), error);
  copyFile(source, target);
}

std::optional<std::u16string> FileStoreBase::ReadFile(const fs::path& path) {
  std::optional<std::string> bytes = engine::Files::ReadAll(path);
  if (!bytes) return std::nullopt;
  std::string_view text = *bytes;
  // A UTF-8 byte order mark is dropped, since it would otherwise become a first character that is
  // no part of the store text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return engine::Utf8ToUtf16(text);
}

bool FileStoreBase::WriteFile(const fs::path& path, std::u16string_view text, std::string& error) {
  return engine::Files::WriteAtomic(path, engine::Utf16ToUtf8(text), &error);
}

// Copies the raw bytes, without a text conversion that could alter a damaged file, and leaves the
// file itself in place. For "primary_save.txt" it tries "primary_save.unreadable.txt", then
// "primary_save.unreadable-1.txt" and on to -999. Loading the same damaged file again finds its
// earlier copy and adds no other.
std::optional<fs::path> FileStoreBase::KeepAside(const fs::path& file) {
  const std::optional<std::string> bytes = engine::Files::ReadAll(file);
  if (!bytes) {
    Utils::LogError("Unable to keep " + file.string() + " aside: it cannot be read.");
    return std::nullopt;
  }
  const std::string stem = file.stem().string() + ".unreadable";
  for (int n = 0; n < 1000; ++n) {
    const fs::path candidate = file.parent_path() / (stem + (n == 0 ? "" : "-" + std::to_string(n)) + ".txt");
    std::error_code error;
    if (fs::exists(candidate, error)) {
      if (engine::Files::ReadAll(candidate) == bytes) return candidate;  // these very bytes are kept already
      continue;
    }
    std::string reason;
    if (engine::Files::WriteAtomic(candidate, *bytes, &reason)) {
      Utils::LogWarning("The unreadable save file " + file.string() + " was kept as " + candidate.string());
      return candidate;
    }
    Utils::LogError("Unable to keep " + file.string() + " aside: " + reason);
    return std::nullopt;
  }
  Utils::LogError("Unable to keep " + file.string() + " aside: every name is taken.");
  return std::nullopt;
}

}  // namespace glyphrun
