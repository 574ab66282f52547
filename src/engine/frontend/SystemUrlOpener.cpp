// Starting xdg-open for an address.
#include "engine/frontend/SystemUrlOpener.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <thread>

#include "engine/Application.h"
#include "engine/Log.h"

extern char** environ;

namespace engine {

namespace {

void Open(const std::string& url) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The terminal belongs to the game: the viewer's messages must not land on it.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "xdg-open", &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) {
    Log::Write(LogSeverity::Error,
               "Could not start xdg-open for a link: " + std::string(std::strerror(error)));
    return;
  }
  // Reaped on its own thread, so the frame never waits for the viewer.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      Log::Write(LogSeverity::Error,
                 "xdg-open could not open a link (status " + std::to_string(status) + ")");
    }
  }).detach();
}

}  // namespace

void InstallSystemUrlOpener() {
  Application::SetUrlOpener(Open);
}

}  // namespace engine
