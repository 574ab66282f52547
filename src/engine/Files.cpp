// Atomic file writes on POSIX.
#include "engine/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Writes whole files by way of a temporary neighbour and a rename, and reads them back whole.
// WriteAtomic sends a device or pipe to WriteInPlace, refuses a folder, and otherwise goes through
// the steps in the order of Files::Step. Before each step Injected tells the hook and may fake a
// failure through errno, which Fail turns into text. The hook and the failing step are shared by
// the whole process.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  [[nodiscard]] int get() const { return fd_; }
  // Closing can report a deferred write error, so it is checked.
  [[nodiscard]] bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor cannot close the number again, even when close
    // reports an error. By then the system may have given it to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// The step a test makes fail (-1: none) and the error it fails with.
std::atomic<int> failingStep{-1};
std::atomic<int> failingErrno{EIO};

std::function<void(Files::Step)>& StepHook() {
  static std::function<void(Files::Step)> hook;
  return hook;
}

// Whether the step is made to fail; sets errno as the system would. Announces the step first.
bool Injected(Files::Step step) {
  // The hook runs before the failing step is read, so a hook can itself choose that the step it
  // was just told about fails.
  if (StepHook()) StepHook()(step);
  if (failingStep.load() != static_cast<int>(step)) return false;
  errno = failingErrno.load();
  return true;
}

// The result is false in every case, so callers can return it directly. It reads errno, so it has
// to come right after the call that failed.
bool Fail(std::string* error, const std::string& what) {
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// One write may take only part of the bytes: if 4 of 10 are taken, the next round offers the other
// 6. Empty input succeeds without a write.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      // A signal came before anything was written; the same bytes are offered again.
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// A device or pipe (say --dump-grid /dev/null) is written in place: a rename would put a
// plain file where it was.
bool WriteInPlace(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  Fd fd(::open(path.c_str(), O_WRONLY | O_CLOEXEC));
  if (fd.get() < 0) return Fail(error, "cannot open " + path.string());
  if (!WriteAll(fd.get(), bytes)) return Fail(error, "cannot write " + path.string());
  if (!fd.Close()) return Fail(error, "cannot close " + path.string());
  return true;
}

}  // namespace

bool Files::WriteAtomic(const std::filesystem::path& path, std::string_view bytes, std::string* error) {
  struct stat existing {};
  // A path that does not exist makes stat fail and takes the atomic route below.
  if (::stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
    if (S_ISDIR(existing.st_mode)) {
      // The stat succeeded, so errno has to be set by hand for Fail to report.
      errno = EISDIR;
      return Fail(error, "cannot write " + path.string());
    }
    return WriteInPlace(path, bytes, error);
  }
  // The temporary file must share the target's folder, because rename cannot cross file systems. A
  // bare name has no parent and means the current folder.
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  // For data/save.json this is data/.save.json.tmp-XXXXXX. mkstemp overwrites the six X's in
  // place, so temp then holds the real name. RemoveLeftoverTemporaries looks for the same pattern.
  std::string temp = (folder / ("." + path.filename().string() + ".tmp-XXXXXX")).string();
  Fd fd(Injected(Step::Create) ? -1 : ::mkstemp(temp.data()));
  if (fd.get() < 0) return Fail(error, "cannot create a temporary file in " + folder.string());
  const auto discard = [&](const std::string& what) {
    const bool r = Fail(error, what);
    const int reason = errno;
    ::unlink(temp.c_str());
    // The unlink may change errno; callers get the reason of the step that failed.
    errno = reason;
    return r;
  };
  if (Injected(Step::Write) || !WriteAll(fd.get(), bytes)) return discard("cannot write " + temp);
  // The bytes must reach the disk before the rename, or a power cut could leave the new name on
  // incomplete data.
  if (Injected(Step::Sync) || ::fsync(fd.get()) != 0) return discard("cannot sync " + temp);
  if (Injected(Step::Close) || !fd.Close()) return discard("cannot close " + temp);
  if (Injected(Step::Rename) || ::rename(temp.c_str(), path.c_str()) != 0)
    return discard("cannot rename " + temp + " to " + path.string());
  // Make the rename itself durable. A file system that cannot sync folders says EINVAL.
  Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  // No discard here: after the rename the temporary name no longer exists.
  if (Injected(Step::FolderSync) || dir.get() < 0 || (::fsync(dir.get()) != 0 && errno != EINVAL))
    return Fail(error, "cannot sync the folder " + folder.string());
  return true;
}

void Files::FailStepForTests(std::optional<Step> step, int errorNumber) {
  // Stored before the step, so a writing thread that sees the new step also sees its error number.
  failingErrno = errorNumber;
  failingStep = step ? static_cast<int>(*step) : -1;
}

void Files::SetStepHookForTests(std::function<void(Step)> hook) {
  StepHook() = std::move(hook);
}

int Files::RemoveLeftoverTemporaries(const std::filesystem::path& path) {
  const std::filesystem::path folder =
      path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  const std::string prefix = "." + path.filename().string() + ".tmp-";
  std::error_code error;
  // Collected first and removed afterwards, so the folder does not change while it is being
  // walked.
  std::vector<std::filesystem::path> leftovers;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    // Exactly six characters must follow the prefix: for a file named save the prefix has 10
    // characters, so only names of 16 match.
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      leftovers.push_back(it->path());
  }
  int removed = 0;
  for (const auto& leftover : leftovers) {
    if (std::filesystem::remove(leftover, error)) ++removed;
  }
  return removed;
}

std::optional<std::string> Files::ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // An empty file sets the fail flag on out, not on in, so it reads as an empty string and not as
  // nullopt.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace engine
