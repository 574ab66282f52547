// The asset index and loads.
#include "engine/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>

#include "engine/BuildPaths.h"
#include "engine/MainThreadQueue.h"
#include "engine/Object.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The mutex guards every other field; public calls take it, and the helpers below that take an
// AssetState rely on it being held.
struct AssetState {
  std::mutex mutex;
  bool rootsSet = false;
  std::vector<fs::path> roots;
  bool indexed = false;
  // relative path with extension -> the root that holds it; the full path is made on a load, so
  // the index of a few thousand files keeps only their names
  std::map<std::string, std::size_t, std::less<>> files;
  std::vector<std::string> failures;
};

AssetState& State() {
  // Never freed, so a load during shutdown still finds its mutex and index.
  static auto* s = new AssetState;
  return *s;
}

std::vector<fs::path> DefaultRoots() {
  std::vector<fs::path> roots;
  // A non-empty variable replaces both built-in folders instead of adding to them. Empty parts are
  // skipped: "a::b" gives a and b, and ":" alone gives no roots at all.
  if (const char* env = std::getenv("GLYPHRUN_ASSETS"); env && *env) {
    std::string_view rest(env);
    while (!rest.empty()) {
      const std::size_t colon = rest.find(':');
      const std::string_view part = rest.substr(0, colon);
      if (!part.empty()) roots.emplace_back(std::string(part));
      if (colon == std::string_view::npos) break;
      rest.remove_prefix(colon + 1);
    }
    return roots;
  }
  roots.emplace_back(build_paths::ASSET_DIR);
  roots.emplace_back(build_paths::GENERATED_ASSET_DIR);
  return roots;
}

// Caller holds the mutex.
void EnsureIndex(AssetState& s) {
  // The walk runs once and is repeated only after SetRoots, ResetRoots or Rescan clears the flag.
  if (s.indexed) return;
  if (!s.rootsSet) {
    s.roots = DefaultRoots();
    s.rootsSet = true;
  }
  s.files.clear();
  for (std::size_t r = 0; r < s.roots.size(); ++r) {
    const fs::path& root = s.roots[r];
    // The error-code forms keep a missing or unreadable root from throwing; an error in mid-walk
    // ends that root, and the files found so far stay indexed.
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      std::error_code fileEc;
      if (!it->is_regular_file(fileEc)) continue;
      // The walk's paths are the root's own followed by the names below it; relative() would
      // resolve both through the file system for every one of the game's few thousand files.
      std::string rel = it->path().lexically_relative(root).generic_string();
      if (rel.empty() || rel == "." || rel.rfind("..", 0) == 0) {
        rel = fs::relative(it->path(), root, fileEc).generic_string();
        if (fileEc) continue;
      }
      if (rel.empty()) continue;
      s.files.emplace(rel, r);  // an earlier root keeps its file
    }
  }
  s.indexed = true;
}

std::string Normalize(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  while (p.rfind("./", 0) == 0) p.erase(0, 2);
  while (!p.empty() && p.front() == '/') p.erase(0, 1);
  return p;
}

using FileEntry = std::map<std::string, std::size_t, std::less<>>::const_iterator;

// Caller holds the mutex.
std::optional<FileEntry> Lookup(AssetState& s, const std::string& path) {
  EnsureIndex(s);
  if (path.empty()) return std::nullopt;
  // The exact name wins; only then is each known extension tried, in the order of the list. The
  // returned iterator is good only while the mutex is held, since a rebuild clears the map.
  if (auto it = s.files.find(path); it != s.files.end()) return it;
  for (const char* ext : Assets::EXTENSIONS) {
    if (auto it = s.files.find(path + ext); it != s.files.end()) return it;
  }
  return std::nullopt;
}

bool Failing(const AssetState& s, const std::string& path) {
  // A plain prefix match, not one by folder: "ui/a" also fails "ui/ab.txt", and an empty entry
  // fails every load.
  return std::any_of(s.failures.begin(), s.failures.end(),
                     [&](const std::string& f) { return path.compare(0, f.size(), f) == 0; });
}

std::optional<fs::path> ResolveForLoad(std::string_view path) {
  AssetState& s = State();
  const std::string p = Normalize(path);
  std::lock_guard lock(s.mutex);
  // Set failures touch loads and ResolveFile only; Exists and ListFolder still report the file.
  if (Failing(s, p)) return std::nullopt;
  const std::optional<FileEntry> file = Lookup(s, p);
  if (!file) return std::nullopt;
  // The full path is built under the lock as a copy, so reading the file needs no lock.
  return s.roots[(*file)->second] / (*file)->first;
}

std::optional<std::string> ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  // An empty file gives an empty string, not nullopt: writing no characters sets the fail bit on
  // out, which is not tested.
  return std::move(out).str();
}

}  // namespace

void Assets::SetRoots(std::vector<fs::path> roots) {
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  s.roots = std::move(roots);
  s.rootsSet = true;
  // Only marks the index stale; the next lookup or listing pays for the walk, while holding the
  // lock.
  s.indexed = false;
}

std::vector<fs::path> Assets::Roots() {
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.rootsSet) {
    s.roots = DefaultRoots();
    s.rootsSet = true;
  }
  return s.roots;
}

void Assets::ResetRoots() {
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  // The next use works out the default roots afresh, reading the environment variable again.
  s.rootsSet = false;
  s.indexed = false;
}

void Assets::Rescan() {
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  s.indexed = false;
}

bool Assets::Exists(std::string_view path) {
  AssetState& s = State();
  const std::string p = Normalize(path);
  std::lock_guard lock(s.mutex);
  return Lookup(s, p).has_value();
}

bool Assets::IsSafeAssetPath(std::string_view path) {
  // Checked on the raw text, because Exists normalises and would accept a leading slash or
  // backslashes.
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
      path.find(':') != std::string_view::npos)
    return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    // Compares whole segments: "a/../b" is refused, while "a..b" goes on to the lookup.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return Exists(path);
}

std::optional<fs::path> Assets::ResolveFile(std::string_view path) {
  return ResolveForLoad(path);
}

std::optional<std::string> Assets::LoadText(std::string_view path) {
  const auto file = ResolveForLoad(path);
  if (!file) return std::nullopt;
  return ReadFile(*file);
}

std::optional<std::vector<std::uint8_t>> Assets::LoadBytes(std::string_view path) {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  // The file is read in binary mode, so its bytes arrive unchanged by way of the string.
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::vector<std::string> Assets::ListFolder(std::string_view folder, bool recursive) {
  std::string prefix = Normalize(folder);
  // The closing slash keeps "ui" from also listing "ui2/x". An empty folder name lists from the
  // top.
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  EnsureIndex(s);
  std::vector<std::string> out;
  // Keys are sorted, so all entries with the prefix stand together from the lower bound on, and
  // the first mismatch ends the listing.
  for (auto it = s.files.lower_bound(prefix);
       it != s.files.end() && it->first.compare(0, prefix.size(), prefix) == 0; ++it) {
    std::string rel = it->first;
    if (!recursive && rel.find('/', prefix.size()) != std::string::npos) continue;
    for (const char* ext : EXTENSIONS) {
      const std::string_view e(ext);
      // Strips at most one known extension, and never one that is the whole key.
      if (rel.size() > e.size() && rel.compare(rel.size() - e.size(), e.size(), e) == 0) {
        rel.resize(rel.size() - e.size());
        break;
      }
    }
    out.push_back(std::move(rel));
  }
  // Stripping can disturb the order and make two files share a name; sorting first brings equal
  // names together for unique.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

void Assets::LoadTextAsync(std::string_view path, std::function<void(std::optional<std::string>)> done,
                           const Object* owner) {
  // Holds the owner's lifetime record rather than the owner, which may be gone by the time the
  // queue runs; then neither the load nor the callback happens.
  std::shared_ptr<const Lifetime> life = owner ? owner->lifetime() : nullptr;
  // The path is copied because the view may not outlive this call. Roots and failures apply as
  // they stand when the queue runs, and a failed load still calls back, with nullopt.
  MainThreadQueue::Post([p = std::string(path), done = std::move(done), life = std::move(life)] {
    if (life && !life->alive) return;
    auto text = LoadText(p);
    if (done) done(std::move(text));
  });
}

void Assets::FailLoads(std::string pathOrPrefix) {
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  s.failures.push_back(Normalize(pathOrPrefix));
}

void Assets::ClearFailures() {
  AssetState& s = State();
  std::lock_guard lock(s.mutex);
  s.failures.clear();
}

}  // namespace engine
