// The save kill harness: a writer saves in a loop through the game's save path and the desktop
// files while the harness kills it at each file step of a save and at seeded random moments;
// after every kill the headless game must load the folder's newest slot, holding the last
// save the writer reported or the one it was writing.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "engine/Files.h"
#include "engine/Text.h"
#include "foundation/HeroSettings.h"
#include "foundation/core/StringCipher.h"
#include "persistence/DesktopFileStorage.h"
#include "persistence/GameSave.h"
#include "persistence/SaveFiles.h"

namespace fs = std::filesystem;
using namespace glyphrun;

namespace {

constexpr std::string_view NAME_PREFIX = "k";

void Say(int fd, const std::string& line) {
  std::string text = line + "\n";
  std::string_view rest = text;
  while (!rest.empty()) {
    const ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) std::_Exit(3);
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

// The counter a progress text holds in its player name, or nothing.
std::optional<int64_t> CounterIn(std::string_view plain) {
  const std::string key = "playerName:" + std::string(NAME_PREFIX);
  const std::size_t at = plain.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  int64_t value = 0;
  std::size_t i = at + key.size();
  if (i >= plain.size() || plain[i] < '0' || plain[i] > '9') return std::nullopt;
  for (; i < plain.size() && plain[i] >= '0' && plain[i] <= '9'; ++i) value = value * 10 + (plain[i] - '0');
  return value;
}

// ---- the writer (a child of the harness) -----------------------------------------------------

// Loads the folder's newest slot as the game does, then saves forever: each save's counter is
// reported on standard output once Save has returned. Paced, it announces each file step and
// waits for one byte on standard input before taking it.
int Writer(const fs::path& folder, bool paced) {
  engine::DataFolder::Set(folder);
  SaveFiles& files = SaveFiles::singleton();
  files.storage = std::make_shared<DesktopFileStorage>(folder);
  files.storage->Load();
  files.Init();
  GameSave::SelectTopSaveFile();
  int64_t counter = 0;
  if (GameSave::selectedSaveFile && !GameSave::selectedSaveFile->saveId.empty()) {
    files.LoadSaveFile(GameSave::selectedSaveFile);
    GameSave::activeSaveFile = GameSave::selectedSaveFile;
    counter = CounterIn("playerName:" + engine::Utf16ToUtf8(HeroSettings::name) + ",").value_or(0);
  }
  if (paced) {
    engine::Files::SetStepHookForTests([](engine::Files::Step step) {
      Say(STDOUT_FILENO, "step " + std::to_string(static_cast<int>(step)));
      char go = 0;
      while (true) {
        const ssize_t n = ::read(STDIN_FILENO, &go, 1);
        if (n == 1) return;
        if (n < 0 && errno == EINTR) continue;
        std::_Exit(4);  // the harness is gone
      }
    });
  }
  Say(STDOUT_FILENO, "ready " + std::to_string(counter));
  while (true) {
    ++counter;
    HeroSettings::name = engine::Utf8ToUtf16(std::string(NAME_PREFIX) + std::to_string(counter));
    if (!GameSave::Save()) return 2;
    Say(STDOUT_FILENO, "saved " + std::to_string(counter));
  }
}

// ---- the harness side ------------------------------------------------------------------------

struct Child {
  pid_t pid = -1;
  int out = -1;  // its standard output
  int in = -1;   // its standard input
  std::string pending;
};

Child Spawn(const std::vector<std::string>& args, bool wantInput) {
  int outPipe[2];
  int inPipe[2] = {-1, -1};
  if (::pipe2(outPipe, O_CLOEXEC) != 0 || (wantInput && ::pipe2(inPipe, O_CLOEXEC) != 0)) {
    std::perror("pipe");
    std::exit(1);
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) ::dup2(null, STDERR_FILENO);  // the writer's log is the game's, not ours
    ::dup2(outPipe[1], STDOUT_FILENO);
    if (wantInput) ::dup2(inPipe[0], STDIN_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    std::_Exit(127);
  }
  ::close(outPipe[1]);
  if (wantInput) ::close(inPipe[0]);
  return Child{pid, outPipe[0], wantInput ? inPipe[1] : -1, {}};
}

void Kill(Child& child) {
  if (child.pid > 0) {
    ::kill(child.pid, SIGKILL);
    int status = 0;
    ::waitpid(child.pid, &status, 0);
  }
  if (child.out >= 0) ::close(child.out);
  if (child.in >= 0) ::close(child.in);
  child = Child{};
}

// The next line of the child's output, waiting at most `timeout`; nothing when the time is up
// or the child has ended.
std::optional<std::string> ReadLine(Child& child, std::chrono::microseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    const std::size_t nl = child.pending.find('\n');
    if (nl != std::string::npos) {
      std::string line = child.pending.substr(0, nl);
      child.pending.erase(0, nl + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::microseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd p{child.out, POLLIN, 0};
    timespec ts{static_cast<time_t>(left.count() / 1000000),
                static_cast<long>(left.count() % 1000000) * 1000};
    const int r = ::ppoll(&p, 1, &ts, nullptr);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    char buffer[512];
    const ssize_t n = ::read(child.out, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    child.pending.append(buffer, static_cast<std::size_t>(n));
  }
}

std::optional<int64_t> NumberAfter(const std::string& line, std::string_view word) {
  if (line.rfind(word, 0) != 0) return std::nullopt;
  try {
    return std::stoll(line.substr(word.size()));
  } catch (...) {
    return std::nullopt;
  }
}

struct GameRun {
  int status = -1;
  std::vector<std::string> log;
};

// Runs the headless game on the folder with more arguments; its log lines. With `watch`, the
// game is killed the moment a file whose name starts so appears in the folder (nothing
// waits longer than the run itself; `killed` tells whether it happened).
GameRun RunGame(const std::string& game, const fs::path& folder, const std::vector<std::string>& more,
                const fs::path& logFile, const std::string& watch = {}, bool* killed = nullptr) {
  int notify = -1;
  if (!watch.empty()) {
    notify = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (notify < 0 || ::inotify_add_watch(notify, folder.c_str(), IN_CREATE | IN_MOVED_TO) < 0) {
      std::perror("inotify");
      std::exit(1);
    }
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (log < 0 || null < 0) std::_Exit(126);
    ::dup2(null, STDIN_FILENO);
    ::dup2(log, STDOUT_FILENO);
    ::dup2(log, STDERR_FILENO);
    std::vector<std::string> args{game, "--headless", "--data-dir", folder.string()};
    args.insert(args.end(), more.begin(), more.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(game.c_str(), argv.data());
    std::_Exit(127);
  }
  if (killed) *killed = false;
  int status = 0;
  if (notify >= 0) {
    // Until the game ends, or the file appears and the game is killed.
    while (true) {
      if (::waitpid(pid, &status, WNOHANG) == pid) break;
      pollfd p{notify, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      alignas(inotify_event) char buffer[4096];
      const ssize_t n = ::read(notify, buffer, sizeof buffer);
      bool seen = false;
      for (ssize_t at = 0; at < n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
        if (e->len > 0 && std::string_view(e->name).rfind(watch, 0) == 0) seen = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
      }
      if (seen) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        if (killed) *killed = true;
        break;
      }
    }
    ::close(notify);
  } else {
    ::waitpid(pid, &status, 0);
  }
  GameRun run;
  run.status = status;
  std::ifstream in(logFile);
  std::string line;
  while (std::getline(in, line)) run.log.push_back(line);
  return run;
}

bool Has(const GameRun& run, std::string_view text) {
  for (const auto& line : run.log) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

struct LoadResult {
  bool loaded = false;             // "Loading save N: " seen, and no error logged
  int64_t slot = -1;               // N
  std::optional<int64_t> counter;  // what the loaded slot holds (the writer's saves)
  std::string cipher;              // its enciphered progress: each save enciphers afresh
  std::string why;                 // the first error, or what was missing
};

// The frames a start takes to load the newest slot, with room to spare: the start takes more
// frames as the item list grows (about 125 now).
constexpr const char* LOAD_FRAMES = "240";

// Starts the headless game on the folder until it has loaded the newest slot, as Play does,
// and reads its log; the run is cut before it could save.
LoadResult LoadWithGame(const std::string& game, const fs::path& folder, const fs::path& logFile,
                        const std::string& quest) {
  const GameRun run = RunGame(game, folder, {"--quest", quest, "--frames", LOAD_FRAMES}, logFile);
  LoadResult result;
  bool error = false;
  for (const std::string& line : run.log) {
    if (line.rfind("[error] ", 0) == 0 && !error) {
      error = true;
      result.why = line;
    }
    const std::size_t at = line.find("Loading save ");
    const std::size_t colon = at == std::string::npos ? std::string::npos : line.find(": ", at);
    if (colon == std::string::npos || result.loaded) continue;
    result.loaded = true;
    try {
      result.slot = std::stoll(line.substr(at + 13, colon - at - 13));
    } catch (...) {
      result.slot = -1;
    }
    result.cipher = line.substr(colon + 2);
    const std::u16string cipher = engine::Utf8ToUtf16(result.cipher);
    const std::optional<std::u16string> plain = StringCipher::TryDecrypt(cipher, SaveFiles::Passphrase());
    if (plain) result.counter = CounterIn(engine::Utf16ToUtf8(*plain));
  }
  if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0) {
    error = true;
    if (result.why.empty()) result.why = "the game ended with status " + std::to_string(run.status);
  }
  if (!result.loaded && result.why.empty()) result.why = "no \"Loading save \" in the log";
  if (error) result.loaded = false;
  return result;
}

std::string Self() {
  return fs::read_symlink("/proc/self/exe").string();
}

fs::path MakeFolder(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    std::exit(1);
  }
  return pattern;
}

constexpr auto LINE_WAIT = std::chrono::seconds(60);

// save-kill KILLS SEED GAME: even kills at each file step in turn, odd ones at random moments.
int Kills(int64_t kills, uint32_t seed, const std::string& game, const std::string& quest) {
  const fs::path folder = MakeFolder("save-kill");
  const fs::path log = folder.string() + ".log";
  std::mt19937 random(seed);
  int64_t unreadable = 0;
  int64_t lost = 0;
  int64_t reported = 0;  // the last counter a writer reported
  // One complete save first, so every kill has a last good save to keep.
  {
    Child w = Spawn({Self(), "writer", folder.string()}, false);
    while (auto line = ReadLine(w, LINE_WAIT)) {
      if (auto n = NumberAfter(*line, "saved ")) {
        reported = *n;
        break;
      }
    }
    Kill(w);
    if (reported == 0) {
      std::printf("save-kill: the writer saved nothing (seed %u)\n", seed);
      return 1;
    }
  }
  int stepsPerSave = 0;
  for (int64_t k = 0; k < kills; ++k) {
    const bool paced = k % 2 == 0;
    Child w = Spawn({Self(), "writer", folder.string(), paced ? "paced" : "free"}, paced);
    auto ready = ReadLine(w, LINE_WAIT);
    if (!ready || !NumberAfter(*ready, "ready ")) {
      std::printf("save-kill: kill %lld: the writer did not start (seed %u)\n", static_cast<long long>(k),
                  seed);
      Kill(w);
      return 1;
    }
    if (paced) {
      // Step t of the first save: all steps in turn over the even kills. The first paced run
      // counts the steps of a whole save.
      const int target = stepsPerSave == 0 ? -1 : static_cast<int>((k / 2) % stepsPerSave);
      int step = 0;
      while (auto line = ReadLine(w, LINE_WAIT)) {
        if (auto n = NumberAfter(*line, "saved ")) {
          reported = *n;
          if (stepsPerSave == 0) stepsPerSave = step;
          if (target < 0) break;
          continue;
        }
        if (line->rfind("step ", 0) != 0) continue;
        if (step == target) break;
        ++step;
        if (::write(w.in, "g", 1) != 1) break;
      }
    } else {
      // A random moment of up to about three saves.
      const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(random() % 30000);
      while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        auto line = ReadLine(w, left);
        if (!line) break;
        if (auto n = NumberAfter(*line, "saved ")) reported = *n;
      }
    }
    Kill(w);
    const LoadResult r = LoadWithGame(game, folder, log, quest);
    if (!r.loaded) {
      ++unreadable;
      std::printf("save-kill: kill %lld: unreadable: %s\n", static_cast<long long>(k), r.why.c_str());
    } else if (!r.counter || (*r.counter != reported && *r.counter != reported + 1)) {
      ++lost;
      std::printf("save-kill: kill %lld: lost: reported %lld, loaded %lld\n", static_cast<long long>(k),
                  static_cast<long long>(reported), static_cast<long long>(r.counter.value_or(-1)));
    }
    if (std::getenv("SAVE_KILL_VERBOSE")) {
      std::fprintf(stderr, "kill %lld: %s, steps a save %d, reported %lld, loaded slot %lld holding %lld\n",
                   static_cast<long long>(k), paced ? "at a step" : "at random", stepsPerSave,
                   static_cast<long long>(reported), static_cast<long long>(r.slot),
                   static_cast<long long>(r.counter.value_or(-1)));
    }
    if (r.counter) reported = *r.counter;
    std::fflush(stdout);
  }
  std::printf("save-kill: %lld kills, %lld unreadable, %lld lost (seed %u)\n", static_cast<long long>(kills),
              static_cast<long long>(unreadable), static_cast<long long>(lost), seed);
  const bool failed = unreadable > 0 || lost > 0;
  if (failed) {
    std::printf("save-kill: failed with seed %u; the folder is kept at %s\n", seed, folder.c_str());
  } else {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::remove(log, ignored);
  }
  return failed ? 1 : 0;
}

// The folder of a real run: one whole run first, so there is a good save to keep.
struct RealFolder {
  fs::path folder;
  fs::path log;
  std::string cipher;  // what the newest slot that loaded holds
};

std::vector<std::string> QuestArgs(const std::string& quest) {
  return {"--seed", "7", "--quest", quest, "--frames", "36000"};
}

bool Prepare(RealFolder& f, const std::string& game, const std::string& quest, const char* what) {
  const GameRun first = RunGame(game, f.folder, QuestArgs(quest), f.log);
  const LoadResult r = LoadWithGame(game, f.folder, f.log, quest);
  if (!WIFEXITED(first.status) || WEXITSTATUS(first.status) != 0 || !r.loaded) {
    std::printf("%s: the first run left no save that loads: %s\n", what, r.why.c_str());
    return false;
  }
  f.cipher = r.cipher;
  return true;
}

// save-kill binary RUNS GAME QUEST: the game killed the moment its end-of-run save makes its
// temporary file; the next start loads the slot before or the new one.
int Binary(int64_t runs, const std::string& game, const std::string& quest) {
  RealFolder f{MakeFolder("save-kill-binary"), {}, {}};
  f.log = f.folder.string() + ".log";
  if (!Prepare(f, game, quest, "save-kill binary")) return 1;
  int64_t killedRuns = 0;
  int64_t unreadable = 0;
  for (int64_t k = 0; k < runs; ++k) {
    bool killed = false;
    (void)RunGame(game, f.folder, QuestArgs(quest), f.log, ".primary_save.txt.tmp-", &killed);
    if (killed) ++killedRuns;
    const LoadResult r = LoadWithGame(game, f.folder, f.log, quest);
    if (!r.loaded) {
      ++unreadable;
      std::printf("save-kill binary: run %lld: %s\n", static_cast<long long>(k), r.why.c_str());
    }
    std::fflush(stdout);
  }
  std::printf("save-kill binary: %lld runs, %lld killed in their save, %lld unreadable\n",
              static_cast<long long>(runs), static_cast<long long>(killedRuns),
              static_cast<long long>(unreadable));
  const bool failed = unreadable > 0 || killedRuns != runs;
  std::error_code ignored;
  if (!failed) {
    fs::remove_all(f.folder, ignored);
    fs::remove(f.log, ignored);
  }
  return failed ? 1 : 0;
}

// Fills the file system of `folder` to the last byte; the file to remove for space.
fs::path Fill(const fs::path& folder) {
  const fs::path filler = folder / "filler.bin";
  const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  std::vector<char> block(4096, 'x');
  for (std::size_t size = block.size(); fd >= 0 && size > 0;) {
    const ssize_t n = ::write(fd, block.data(), size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) size /= 2;  // the last blocks, down to one byte
  }
  if (fd >= 0) ::close(fd);
  return filler;
}

// save-kill full GAME QUEST / save-kill readonly GAME QUEST: the run's save fails with the
// message, the run still ends, the last good save loads, and once the folder can be written
// again the next run's save succeeds.
int Refused(bool full, const std::string& game, const std::string& quest) {
  const char* what = full ? "save-kill full" : "save-kill readonly";
  const bool root = ::geteuid() == 0;
  RealFolder f{MakeFolder(full ? "save-kill-full" : "save-kill-readonly"), {}, {}};
  f.log = f.folder.string() + ".log";
  const fs::path grid = f.folder.string() + ".grid.txt";
  if (full) {
    if (!root) {
      std::printf("%s: needs root to mount a small file system; the seam's ENOSPC is tested in process\n",
                  what);
      return 0;
    }
    if (::mount("tmpfs", f.folder.c_str(), "tmpfs", 0, "size=4m") != 0) {
      std::printf("%s: cannot mount a file system: %s\n", what, std::strerror(errno));
      return 1;
    }
  }
  bool ok = Prepare(f, game, quest, what);
  std::string why;
  const std::string good = f.cipher;
  if (ok) {
    fs::path filler;
    if (full) {
      filler = Fill(f.folder);
    } else if (root) {
      // Root writes through folder modes, so the folder is mounted read-only over itself.
      ok = ::mount(f.folder.c_str(), f.folder.c_str(), nullptr, MS_BIND, nullptr) == 0 &&
           ::mount(nullptr, f.folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
      if (!ok) why = std::string("cannot mount the folder read-only: ") + std::strerror(errno);
    } else {
      fs::permissions(f.folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    std::vector<std::string> args = QuestArgs(quest);
    args.insert(args.end(), {"--dump-grid", grid.string()});
    const GameRun refused = ok ? RunGame(game, f.folder, args, f.log) : GameRun{};
    std::ifstream dump(grid);
    const std::string shown((std::istreambuf_iterator<char>(dump)), std::istreambuf_iterator<char>());
    if (ok && !Has(refused, "Failed to save file at: ")) why = "the refused save logged no failure";
    if (ok && why.empty() && shown.find("Failed to save file.") == std::string::npos)
      why = "the grid does not show \" Failed to save file.\"";
    if (ok && why.empty() && !Has(refused, "quest " + quest + ": ")) why = "the run did not end";
    // Space or writing back.
    if (full) {
      std::error_code ignored;
      fs::remove(filler, ignored);
    } else if (root) {
      (void)::umount2(f.folder.c_str(), MNT_DETACH);
    } else {
      fs::permissions(f.folder, fs::perms::owner_all);
    }
    if (ok && why.empty()) {
      const LoadResult last = LoadWithGame(game, f.folder, f.log, quest);
      if (!last.loaded || last.cipher != good) why = "the last good save did not load: " + last.why;
    }
    if (ok && why.empty()) {
      const GameRun next = RunGame(game, f.folder, QuestArgs(quest), f.log);
      const LoadResult after = LoadWithGame(game, f.folder, f.log, quest);
      if (Has(next, "Failed to save file at: ") || !after.loaded || after.cipher == good)
        why = "the save after the folder came back failed";
    }
  }
  if (full) (void)::umount2(f.folder.c_str(), MNT_DETACH);
  ok = ok && why.empty();
  std::printf("%s: %s%s\n", what,
              ok ? "the save was refused, play went on, the last good save loaded" : "failed: ",
              ok ? "" : why.c_str());
  std::error_code ignored;
  if (ok) {
    fs::remove_all(f.folder, ignored);
    fs::remove(f.log, ignored);
    fs::remove(grid, ignored);
  }
  return ok ? 0 : 1;
}

int Usage() {
  std::fprintf(stderr,
               "usage: glyphrun-savekill kills KILLS SEED GAME QUEST\n"
               "       glyphrun-savekill binary RUNS GAME QUEST\n"
               "       glyphrun-savekill full|readonly GAME QUEST\n"
               "       glyphrun-savekill writer FOLDER [paced]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() >= 2 && args[0] == "writer") return Writer(args[1], args.size() > 2 && args[2] == "paced");
  if (args.size() == 5 && args[0] == "kills") {
    return Kills(std::stoll(args[1]), static_cast<uint32_t>(std::stoul(args[2])), args[3], args[4]);
  }
  if (args.size() == 4 && args[0] == "binary") return Binary(std::stoll(args[1]), args[2], args[3]);
  if (args.size() == 3 && (args[0] == "full" || args[0] == "readonly"))
    return Refused(args[0] == "full", args[1], args[2]);
  return Usage();
}
