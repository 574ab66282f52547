// The platform log sink.
#include "engine/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace engine {

namespace {
// Writes log entries to one shared destination and passes each to an optional listener first. The
// mutex, file, path and listener are function-local statics, built on first use, and the public
// methods touch them only while holding the mutex. A listener runs under that lock, so it must not
// call back into Log.
std::mutex& LogMutex() {
  static std::mutex m;
  return m;
}
FILE*& LogFile() {
  static FILE* f = nullptr;
  return f;
}
std::string& LogPath() {
  static std::string p;
  return p;
}
Log::Listener& LogListener() {
  static Log::Listener l;
  return l;
}
const char* Prefix(LogSeverity s) {
  switch (s) {
    case LogSeverity::Warning: return "[warning] ";
    case LogSeverity::Error: return "[error] ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogSeverity severity, std::string_view utf8) {
  std::lock_guard lock(LogMutex());
  if (LogListener()) LogListener()(severity, utf8);
  FILE* out = LogFile() ? LogFile() : stderr;
  // The precision bounds the read, because a string_view need not end in a null character.
  std::fprintf(out, "%s%.*s\n", Prefix(severity), static_cast<int>(utf8.size()), utf8.data());
  std::fflush(out);
}

bool Log::RedirectToFile(const std::string& path) {
  std::lock_guard lock(LogMutex());
  if (LogFile()) {
    std::fclose(LogFile());
    LogFile() = nullptr;
  }
  LogPath().clear();
  if (path.empty()) return true;
  LogFile() = std::fopen(path.c_str(), "a");
  // Recorded only after a successful open, so FilePath stays empty while entries go to standard
  // error.
  if (LogFile()) LogPath() = path;
  return LogFile() != nullptr;
}

std::string Log::FilePath() {
  std::lock_guard lock(LogMutex());
  return LogPath();
}

void Log::SetListener(Listener listener) {
  std::lock_guard lock(LogMutex());
  LogListener() = std::move(listener);
}

}  // namespace engine
