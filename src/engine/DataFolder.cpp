// Choosing and creating the data folder.
#include "engine/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "engine/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Picks the data folder afresh on each call, from an explicit override, then the environment, then
// the home directory, and creates it if missing. Set and Reset touch only the override, where an
// empty path means none.
fs::path& Override() {
  static auto* p = new fs::path;
  return *p;
}

fs::path Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // Covers an unset or empty HOME; the working directory is the last resort.
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return fs::current_path();
}

fs::path Choose() {
  if (!Override().empty()) return Override();
  if (const char* env = std::getenv("GLYPHRUN_DATA_DIR"); env && *env) return env;
  // Relative XDG values are invalid by the base-directory rules and are ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "glyphrun";
  return Home() / ".local" / "share" / "glyphrun";
}

}  // namespace

fs::path DataFolder::Path() {
  fs::path p = Choose();
  std::error_code ec;
  // The error_code overloads report failure through ec instead of throwing, so the folder can be
  // logged and still returned.
  if (!fs::is_directory(p, ec)) {
    fs::create_directories(p, ec);
    if (ec)
      Log::Write(LogSeverity::Error, "Cannot create the data folder " + p.string() + ": " + ec.message());
  }
  return p;
}

void DataFolder::Set(fs::path folder) {
  Override() = std::move(folder);
}

void DataFolder::Reset() {
  Override().clear();
}

}  // namespace engine
