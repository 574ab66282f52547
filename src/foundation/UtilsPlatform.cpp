// Utils: web forms, folder copies and the list of screen resolutions.
#include <system_error>

#include "foundation/DateWrapper.h"
#include "foundation/Utils.h"

namespace glyphrun {

namespace fs = std::filesystem;

// Builds a web form that can carry the current tick count, copies a folder through a caller's
// filter, and lists the engine's screen resolutions with or without repeats. The functions share
// no state. A missing source folder is reported by its own exception type, while later file errors
// leave through the throwing std::filesystem calls.
WebForm Utils::GetWWWForm(bool allowCaching) {
  WebForm form;
  if (!allowCaching) form.AddField("t", std::to_string(DateWrapper::Now().Ticks()));
  return form;
}

void Utils::DirectoryCopy(const fs::path& sourceDirName, const fs::path& destDirName, bool copySubDirs,
                          const IncludeFilePredicate& includePredicate) {
  std::error_code ec;
  // With the error code passed in, an unreadable path gives false here instead of a filesystem
  // exception.
  if (!fs::is_directory(sourceDirName, ec)) {
    throw DirectoryNotFoundError("Source directory does not exist or could not be found: " +
                                 sourceDirName.string());
  }
  // Listed before anything is created, so a destination inside the source is not copied
  // into itself.
  std::vector<fs::path> subDirs;
  std::vector<fs::path> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(sourceDirName)) {
    // This status does not follow links, so a linked folder is not entered and cannot lead the
    // recursion in circles. A link to a regular file still passes the test below, which does
    // follow it.
    const fs::file_status status = entry.symlink_status();
    if (fs::is_directory(status)) {
      subDirs.push_back(entry.path());
    } else if (fs::is_regular_file(entry.status())) {
      files.push_back(entry.path());
    }
  }
  fs::create_directories(destDirName);
  for (const fs::path& file : files) {
    const fs::path target = destDirName / file.filename();
    // An empty predicate lets every file through.
    if (!includePredicate || includePredicate(file, target)) {
      fs::copy_file(file, target, fs::copy_options::overwrite_existing);
    }
  }
  if (!copySubDirs) return;
  for (const fs::path& dir : subDirs)
    DirectoryCopy(dir, destDirName / dir.filename(), true, includePredicate);
}

std::vector<engine::Resolution> Utils::GetScreenResolutions(bool removeDuplicates) {
  const std::vector<engine::Resolution>& all = engine::Screen::resolutions();
  if (!removeDuplicates) return all;
  std::vector<engine::Resolution> out;
  for (const engine::Resolution& r : all) {
    bool seen = false;
    // Only width and height count, so the first of several entries of one size is kept.
    for (const engine::Resolution& o : out) seen = seen || (o.width == r.width && o.height == r.height);
    if (!seen) out.push_back(r);
  }
  return out;
}

}  // namespace glyphrun
